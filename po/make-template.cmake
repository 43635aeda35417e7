# Writes the catalogues' template, every text a player can see, taken from
# the sources: cmake -DSOURCE_DIR=<repo> -DOUTPUT=<file.pot> -P make-template.cmake
#
# The game's own texts are marked tr("...") or noTr("...") in the C++, the
# daily board's page's among them (src/board reads the same catalogues);
# the browser page's are marked pageText("...") in its script; the desktop
# entry and the AppStream metadata are read as what they are.
set(xgettext_common --from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file
  --package-name=pivra-lusko --msgid-bugs-address=https://github.com/pivralusko/pivra-lusko/issues)
file(GLOB_RECURSE game_sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp)
file(GLOB page_sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/web/*.js)
get_filename_component(work ${OUTPUT} DIRECTORY)
set(parts)

function(pivra_extract name)
  execute_process(COMMAND xgettext ${xgettext_common} ${ARGN} -o ${work}/${name}.pot
    WORKING_DIRECTORY ${SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
  # xgettext writes nothing when it finds no text.
  if(EXISTS ${work}/${name}.pot)
    set(parts ${parts} ${work}/${name}.pot PARENT_SCOPE)
  endif()
endfunction()

pivra_extract(game -k -ktr -knoTr ${game_sources})
if(page_sources)
  pivra_extract(page -L JavaScript -k -kpageText ${page_sources})
endif()
pivra_extract(desktop -L Desktop packaging/pivra-lusko.desktop)
# Known by its name, through the rules gettext ships for AppStream.
pivra_extract(metainfo packaging/pivra-lusko.metainfo.xml.in)

execute_process(COMMAND msgcat --use-first -o ${OUTPUT} ${parts} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${parts})
