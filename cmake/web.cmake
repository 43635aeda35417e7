# The browser build: included from the top-level CMakeLists.txt when building
# with Emscripten (emcmake, through tools/web.sh). SDL2, SDL2_ttf and
# SDL2_mixer come as static libraries from the prefix tools/web.sh builds
# them into (CMAKE_PREFIX_PATH). The images and faces are not drawn here: a
# host build draws them, and they are packed into pivra-lusko.data.

include("${CMAKE_CURRENT_LIST_DIR}/web/strip_comments.cmake")

set(PIVRA_WEB_ASSETS_DIR "${PROJECT_SOURCE_DIR}/build/images" CACHE PATH
  "The images and faces of a host build, packed under images/")
set(PIVRA_WEB_SOUNDS_DIR "" CACHE PATH "Sounds packed under sounds/, when the game has any")
set(PIVRA_WEB_ICONS_DIR "${PROJECT_SOURCE_DIR}/build/icons" CACHE PATH
  "The icons of a host build, for the web app's manifest")
set(PIVRA_WEB_LOCALE_DIR "${PROJECT_SOURCE_DIR}/build/locale" CACHE PATH
  "The compiled catalogues of a host build, packed under locale/")
set(PIVRA_WEB_PAGE_TEXTS "${PROJECT_SOURCE_DIR}/build/page-texts.json" CACHE FILEPATH
  "The page's texts in every language, as a host build translated them")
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
  "SHELL:--post-js ${PROJECT_SOURCE_DIR}/web/saved-files.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/packed/images@images"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/packed/locale@locale")
if(PIVRA_WEB_SOUNDS_DIR)
  list(APPEND pivra_web_link_options "SHELL:--preload-file ${PIVRA_WEB_SOUNDS_DIR}@sounds")
endif()
target_link_options(pivra-lusko PRIVATE ${pivra_web_link_options})

# The images are packed as the host build drew them. The two designed faces
# keep only the glyphs of Latin-1, the common punctuation and the characters
# of the catalogues and of the languages' own names, far more than the
# game's texts use: a fraction of their size, each glyph drawn as before
# (fonttools' pyftsubset keeps outlines, hinting and metrics). The faces of
# the other scripts come cut to the catalogues' characters already
# (tools/CMakeLists.txt) and are packed as they are. Any packed file that
# changes packs the .data again; tools/web.sh configures anew on every run,
# so a new file is seen too.
find_program(PIVRA_PYFTSUBSET pyftsubset REQUIRED)
set(pivra_packed_images "${CMAKE_BINARY_DIR}/packed/images")
file(GLOB pivra_images "${PIVRA_WEB_ASSETS_DIR}/*.bmp")
file(GLOB pivra_faces "${PIVRA_WEB_ASSETS_DIR}/*.ttf" "${PIVRA_WEB_ASSETS_DIR}/*.otf")
file(STRINGS "${PROJECT_SOURCE_DIR}/src/core/asset_files.h" pivra_designed_faces
  REGEX "(title|bar)FacePath\\[\\] = ")
list(TRANSFORM pivra_designed_faces REPLACE ".*\"images/([^\"]+)\".*" "\\1")
file(STRINGS "${PROJECT_SOURCE_DIR}/po/LINGUAS" pivra_languages REGEX "^[^#]")
set(pivra_text_files "${PROJECT_SOURCE_DIR}/src/core/languages.h")
foreach(language IN LISTS pivra_languages)
  list(APPEND pivra_text_files "${PROJECT_SOURCE_DIR}/po/${language}.po")
endforeach()
list(TRANSFORM pivra_text_files PREPEND "--text-file=" OUTPUT_VARIABLE pivra_text_options)
set(pivra_packed_files "")
foreach(image IN LISTS pivra_images)
  get_filename_component(name "${image}" NAME)
  configure_file("${image}" "${pivra_packed_images}/${name}" COPYONLY)
  list(APPEND pivra_packed_files "${pivra_packed_images}/${name}")
endforeach()
foreach(face IN LISTS pivra_faces)
  get_filename_component(name "${face}" NAME)
  if(NOT name IN_LIST pivra_designed_faces)
    configure_file("${face}" "${pivra_packed_images}/${name}" COPYONLY)
    list(APPEND pivra_packed_files "${pivra_packed_images}/${name}")
    continue()
  endif()
  add_custom_command(
    OUTPUT "${pivra_packed_images}/${name}"
    COMMAND ${PIVRA_PYFTSUBSET} "${face}" --output-file=${pivra_packed_images}/${name}
      --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC ${pivra_text_options}
      --notdef-outline --layout-features=*
    DEPENDS "${face}" ${pivra_text_files}
    COMMENT "Keeping the glyphs the game may show of ${name}"
    VERBATIM)
  list(APPEND pivra_packed_files "${pivra_packed_images}/${name}")
endforeach()
# The catalogues, where the game looks for them: locale/<code>/LC_MESSAGES/
# beside images/.
foreach(language IN LISTS pivra_languages)
  set(catalogue "${language}/LC_MESSAGES/pivra-lusko.mo")
  if(NOT EXISTS "${PIVRA_WEB_LOCALE_DIR}/${catalogue}")
    message(FATAL_ERROR "No ${catalogue} in ${PIVRA_WEB_LOCALE_DIR}: build the host target catalogues first (tools/web.sh does).")
  endif()
  configure_file("${PIVRA_WEB_LOCALE_DIR}/${catalogue}" "${CMAKE_BINARY_DIR}/packed/locale/${catalogue}" COPYONLY)
  list(APPEND pivra_packed_files "${CMAKE_BINARY_DIR}/packed/locale/${catalogue}")
endforeach()
if(PIVRA_WEB_SOUNDS_DIR)
  file(GLOB pivra_packed_sounds "${PIVRA_WEB_SOUNDS_DIR}/*")
  list(APPEND pivra_packed_files ${pivra_packed_sounds})
endif()
add_custom_target(web-packed-files DEPENDS ${pivra_packed_files})
add_dependencies(pivra-lusko web-packed-files)
set_property(TARGET pivra-lusko APPEND PROPERTY LINK_DEPENDS
  "${PROJECT_SOURCE_DIR}/web/saved-files.js" ${pivra_packed_files})

# The page around pivra-lusko.js, .wasm and .data, and what makes it a web
# app: its manifest, with the icons the asset tool drew for the desktop, at
# the two sizes an installing browser asks for.
# The page goes without its comments, which a player would download: a
# quarter of its size.
file(READ "${PROJECT_SOURCE_DIR}/web/index.html" pivra_page)
pivra_strip_comments(pivra_page)
file(WRITE "${CMAKE_BINARY_DIR}/index.html.new" "${pivra_page}")
configure_file("${CMAKE_BINARY_DIR}/index.html.new" index.html COPYONLY)
# Its texts: the English in page-texts.js, without its comments too, and
# their translations, which the host build took from the catalogues.
file(READ "${PROJECT_SOURCE_DIR}/web/page-texts.js" pivra_page_texts)
pivra_strip_comments(pivra_page_texts)
file(WRITE "${CMAKE_BINARY_DIR}/page-texts.js.new" "${pivra_page_texts}")
configure_file("${CMAKE_BINARY_DIR}/page-texts.js.new" page-texts.js COPYONLY)
if(NOT EXISTS "${PIVRA_WEB_PAGE_TEXTS}")
  message(FATAL_ERROR "No ${PIVRA_WEB_PAGE_TEXTS}: build the host target page-texts-json first (tools/web.sh does).")
endif()
configure_file("${PIVRA_WEB_PAGE_TEXTS}" page-texts.json COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/index.html"
  "${PROJECT_SOURCE_DIR}/web/page-texts.js")
set(pivra_web_icon_sizes 192 512)
set(pivra_web_icons "")
set(pivra_manifest_icons "")
foreach(size IN LISTS pivra_web_icon_sizes)
  set(icon "icons/pivra-lusko-${size}.png")
  configure_file("${PIVRA_WEB_ICONS_DIR}/${size}x${size}/pivra-lusko.png" ${icon} COPYONLY)
  list(APPEND pivra_web_icons ${icon})
  list(APPEND pivra_manifest_icons
    "    { \"src\": \"${icon}\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\" }")
endforeach()
list(JOIN pivra_manifest_icons ",\n" PIVRA_MANIFEST_ICONS)
configure_file(web/manifest.webmanifest manifest.webmanifest @ONLY)

# The service worker keeps every file of this build in a cache named after
# a hash of their contents, so that the game reloads and plays offline; it
# is written again whenever one of them changes.
set(pivra_cached_files index.html page-texts.js page-texts.json manifest.webmanifest pivra-lusko.js
  pivra-lusko.wasm pivra-lusko.data ${pivra_web_icons})
list(TRANSFORM pivra_cached_files PREPEND "${CMAKE_BINARY_DIR}/" OUTPUT_VARIABLE pivra_cached_paths)
list(JOIN pivra_cached_files "," pivra_cached_list)
add_custom_command(
  OUTPUT service-worker.js
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js
    -DFILES=${pivra_cached_list} -P ${PROJECT_SOURCE_DIR}/cmake/web/service_worker.cmake
  DEPENDS pivra-lusko ${pivra_cached_paths} ${PROJECT_SOURCE_DIR}/web/service-worker.js
    ${PROJECT_SOURCE_DIR}/cmake/web/service_worker.cmake
  COMMENT "Writing the service worker of this build"
  VERBATIM)
add_custom_target(web-service-worker ALL DEPENDS service-worker.js)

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
