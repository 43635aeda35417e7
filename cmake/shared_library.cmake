# pivra_library_soname(<imported target> <variable>) sets <variable> to the
# name under which the dynamic loader finds the target's shared library, its
# SONAME, for code that loads the library itself when it needs it.
function(pivra_library_soname target variable)
  get_target_property(file ${target} IMPORTED_LOCATION)
  if(NOT file)
    message(FATAL_ERROR "${target} names no library file")
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file}
    OUTPUT_VARIABLE headers RESULT_VARIABLE result ERROR_QUIET)
  if(NOT result EQUAL 0 OR NOT headers MATCHES "SONAME +([^\n ]+)")
    message(FATAL_ERROR "The SONAME of ${file} could not be read with '${CMAKE_OBJDUMP} -p'")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
