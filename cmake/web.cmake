# The browser build: included from the top-level CMakeLists.txt when building
# with Emscripten (emcmake, through tools/web.sh). SDL2, SDL2_ttf and
# SDL2_mixer come as static libraries from the prefix tools/web.sh builds
# them into (CMAKE_PREFIX_PATH). The images and faces are not drawn here: a
# host build draws them, and they are packed into pivra-lusko.data.

set(PIVRA_WEB_ASSETS_DIR "${PROJECT_SOURCE_DIR}/build/images" CACHE PATH
  "The images and faces of a host build, packed under images/")
set(PIVRA_WEB_SOUNDS_DIR "" CACHE PATH "Sounds packed under sounds/, when the game has any")
if(NOT EXISTS "${PIVRA_WEB_ASSETS_DIR}/background.bmp")
  message(FATAL_ERROR "No images in ${PIVRA_WEB_ASSETS_DIR}: build the host target game-assets first (tools/web.sh does).")
endif()



set(pivra_web_link_options
  -sENVIRONMENT=web
  # Each screen runs a blocking loop: Asyncify lets SDL_Delay and the wait
  # for the next animation frame hand control back to the browser.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH
  # SDL built apart from Emscripten's own port calls these page helpers; the
  # list is in a file because their names begin with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/page_helpers.json
  # When main returns the runtime ends and the page hears of it (Module.onExit).
  -sEXIT_RUNTIME
  -sFORCE_FILESYSTEM
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${PIVRA_WEB_ASSETS_DIR}@images")
if(PIVRA_WEB_SOUNDS_DIR)
  list(APPEND pivra_web_link_options "SHELL:--preload-file ${PIVRA_WEB_SOUNDS_DIR}@sounds")
endif()
target_link_options(pivra-lusko PRIVATE ${pivra_web_link_options})
set_property(TARGET pivra-lusko APPEND PROPERTY LINK_DEPENDS
  "${PROJECT_SOURCE_DIR}/web/pre.js" "${PIVRA_WEB_ASSETS_DIR}/background.bmp")

# The page around pivra-lusko.js, .wasm and .data.
configure_file(web/index.html index.html COPYONLY)

# The same program for Node instead of a page, reading the real files: the
# browser's build of the rules, run on the golden replays with
# --check-replay (tools/web.sh --check-replays). It never opens a window.
add_executable(pivra-lusko-node ${PROJECT_SOURCE_DIR}/src/game/main.cpp)
target_link_libraries(pivra-lusko-node PRIVATE pivra-game)
target_link_options(pivra-lusko-node PRIVATE
  -sENVIRONMENT=node
  -sNODERAWFS
  # Node has fetch, which this Emscripten would take the .wasm file's path
  # to as a URL: the module is read and compiled from the file at once.
  -sWASM_ASYNC_COMPILATION=0
  -sASYNCIFY
  -sALLOW_MEMORY_GROWTH
  -sEXIT_RUNTIME
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/page_helpers.json)
