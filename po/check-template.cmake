# Fails when po/pivra-lusko.pot does not hold exactly the texts the sources
# mark: cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch folder> -P check-template.cmake
# (cmake --build <build> --target update-po brings it up to date).
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DOUTPUT=${WORK_DIR}/fresh.pot
  -P ${SOURCE_DIR}/po/make-template.cmake COMMAND_ERROR_IS_FATAL ANY)
set(committed ${SOURCE_DIR}/po/pivra-lusko.pot)
foreach(pair IN ITEMS "${committed};${WORK_DIR}/fresh.pot" "${WORK_DIR}/fresh.pot;${committed}")
  list(GET pair 0 holder)
  list(GET pair 1 wanted)
  execute_process(COMMAND msgcmp --use-untranslated ${holder} ${wanted} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "po/pivra-lusko.pot and the texts the sources mark differ: "
      "cmake --build <build> --target update-po takes them in")
  endif()
endforeach()
