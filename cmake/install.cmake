# Installed layouts and the Debian package.
#
# Two layouts of the same files, each a component of the install:
#
#   home (cmake --install)               games (the Debian package)
#   bin/pivra-lusko                      games/pivra-lusko                  launcher
#   lib/pivra-lusko/pivra-lusko          lib/games/pivra-lusko/pivra-lusko  the game
#   share/pivra-lusko/                   share/games/pivra-lusko/           images/, sounds/
#   and in both: share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml,
#   share/mime/packages/<id>.xml (the replay file's type),
#   share/icons/hicolor/NxN/apps/pivra-lusko.png, share/man/man6/pivra-lusko.6.gz,
#   share/doc/pivra-lusko/ (copyright, changelog.gz)
#
# The games layout is Debian's for games (Policy 11.11): the command in
# /usr/games, the data under /usr/share/games, private programs in
# /usr/lib/games. The package always uses it; `cmake --install` uses the
# home layout unless PIVRA_GAMES_LAYOUT is on, and either one can be asked
# for by name with `cmake --install <build> --component home|games`.
#
# The game opens images/ relative to its working directory, so it cannot be
# started from anywhere by itself; the launcher on the PATH moves into the
# data directory and runs it. The game is a machine-dependent program and
# stays out of share/, which holds only data.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)

option(PIVRA_GAMES_LAYOUT "cmake --install uses Debian's layout for games (the package always does)" OFF)

set(PIVRA_APP_ID io.github.pivralusko.PivraLusko)
set(PIVRA_HOMEPAGE https://github.com/pivralusko/pivra-lusko)
set(PIVRA_SCREENSHOT_URL https://raw.githubusercontent.com/pivralusko/pivra-lusko/main/docs/screenshots)
set(PIVRA_MAINTAINER "Pivra Lusko developers <pivra-lusko@users.noreply.invalid>")

# Generated at configure time into build/packaging/: the manual page, the
# changelog and the AppStream metadata, from NEWS and the project's version.
set(PIVRA_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
pivra_read_news(${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/pivra-lusko.6.in ${PIVRA_PACKAGING_DIR}/pivra-lusko.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/pivra-lusko.metainfo.xml.in
  ${PIVRA_PACKAGING_DIR}/${PIVRA_APP_ID}.metainfo.xml @ONLY)
# The desktop entry and the AppStream metadata as installed: translated
# from the catalogues (po/CMakeLists.txt).
set(PIVRA_TRANSLATED_DIR ${PIVRA_PACKAGING_DIR}/translated)
# Written through a copy so that an unchanged changelog keeps its time and
# is not compressed again.
file(WRITE ${PIVRA_PACKAGING_DIR}/changelog.new "${PIVRA_CHANGELOG}")
configure_file(${PIVRA_PACKAGING_DIR}/changelog.new ${PIVRA_PACKAGING_DIR}/changelog COPYONLY)

# Debian wants both compressed with gzip -9 and without a name or time in
# the header (-n), so that the same source gives the same package.
find_program(PIVRA_GZIP gzip REQUIRED)
set(PIVRA_COMPRESSED_DOCS)
foreach(doc IN ITEMS pivra-lusko.6 changelog)
  add_custom_command(OUTPUT ${PIVRA_PACKAGING_DIR}/${doc}.gz
    COMMAND ${PIVRA_GZIP} -9 -n --force --keep ${PIVRA_PACKAGING_DIR}/${doc}
    DEPENDS ${PIVRA_PACKAGING_DIR}/${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND PIVRA_COMPRESSED_DOCS ${PIVRA_PACKAGING_DIR}/${doc}.gz)
endforeach()
add_custom_target(packaging-docs ALL DEPENDS ${PIVRA_COMPRESSED_DOCS})

# The game is built as Debian builds programs (dpkg-buildflags): fortified
# libc calls and a global offset table made read-only after loading.
# Sanitizer builds keep to their own flags.
if(PIVRA_SANITIZE STREQUAL "")
  foreach(target IN ITEMS pivra-core pivra-platform pivra-shell pivra-play pivra-screens pivra-game pivra-lusko)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endforeach()
  target_link_options(pivra-lusko PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()

# Installed trees get directories that everyone may read whatever the
# umask of the one who builds them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The launcher finds the other two directories relative to its own, so the
# tree can be moved as a whole: a prefix given only at install time, a
# DESTDIR staging tree, a package unpacked anywhere.
function(pivra_path_from_bin_dir bin_dir dir out_var)
  file(RELATIVE_PATH relative /prefix/${bin_dir} /prefix/${dir})
  set(${out_var} ${relative} PARENT_SCOPE)
endfunction()
foreach(dir IN ITEMS CMAKE_INSTALL_BINDIR CMAKE_INSTALL_DATADIR CMAKE_INSTALL_LOCALEDIR CMAKE_INSTALL_MANDIR CMAKE_INSTALL_DOCDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix for the launcher to find the game, not '${${dir}}'")
  endif()
endforeach()

# pivra_install_layout(<component> BIN <dir> PROGRAM <dir> DATA <dir> [DEFAULT])
# installs every file of the game for one layout. Only the DEFAULT layout
# goes into a plain `cmake --install`.
function(pivra_install_layout component)
  cmake_parse_arguments(ARG "DEFAULT" "BIN;PROGRAM;DATA" "" ${ARGN})
  set(where COMPONENT ${component})
  if(NOT ARG_DEFAULT)
    list(APPEND where EXCLUDE_FROM_ALL)
  endif()

  set(PIVRA_BIN_TO_DATA)
  set(PIVRA_BIN_TO_PROGRAM)
  set(PIVRA_BIN_TO_LOCALE)
  pivra_path_from_bin_dir(${ARG_BIN} ${ARG_DATA} PIVRA_BIN_TO_DATA)
  pivra_path_from_bin_dir(${ARG_BIN} ${CMAKE_INSTALL_LOCALEDIR} PIVRA_BIN_TO_LOCALE)
  pivra_path_from_bin_dir(${ARG_BIN} ${ARG_PROGRAM}/pivra-lusko PIVRA_BIN_TO_PROGRAM)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/pivra-lusko.in
    ${PIVRA_PACKAGING_DIR}/${component}/pivra-lusko @ONLY)

  install(TARGETS pivra-lusko RUNTIME DESTINATION ${ARG_PROGRAM} ${where})
  # A stripped program also loses the compilers' notes, as Debian's own
  # packages do (dh_strip).
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ARG_PROGRAM}/pivra-lusko\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" ${where})
  install(PROGRAMS ${PIVRA_PACKAGING_DIR}/${component}/pivra-lusko DESTINATION ${ARG_BIN} ${where})
  # The asset tools write the images and the sounds at build time, so the
  # directories are read when installing, not when configuring; a build
  # without sounds installs none.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/images DESTINATION ${ARG_DATA} ${where}
    FILES_MATCHING PATTERN "*.bmp" PATTERN "*.ttf" PATTERN "*.otf")
  # The catalogues go where every program's go: <locale>/<code>/LC_MESSAGES/.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR} ${where}
    FILES_MATCHING PATTERN "*.mo")
  install(DIRECTORY ${CMAKE_BINARY_DIR}/sounds DESTINATION ${ARG_DATA} ${where} OPTIONAL
    FILES_MATCHING PATTERN "*.ogg")

  install(FILES ${PIVRA_TRANSLATED_DIR}/pivra-lusko.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${PIVRA_APP_ID}.desktop ${where})
  install(FILES ${PIVRA_TRANSLATED_DIR}/${PIVRA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${where})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/pivra-lusko.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${PIVRA_APP_ID}.xml ${where})
  # Every icon the asset tool drew, whatever its sizes: build/icons/NxN/
  # becomes the theme's NxN/apps/.
  install(CODE "
    file(GLOB_RECURSE icons RELATIVE \"${CMAKE_BINARY_DIR}/icons\" \"${CMAKE_BINARY_DIR}/icons/*.png\")
    foreach(icon IN LISTS icons)
      string(REGEX MATCH \"^[^/]+\" size \"\${icon}\")
      file(INSTALL \"${CMAKE_BINARY_DIR}/icons/\${icon}\"
        DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}/apps\")
    endforeach()" ${where})

  install(FILES ${PIVRA_PACKAGING_DIR}/pivra-lusko.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${where})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PIVRA_PACKAGING_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR} ${where})
endfunction()

set(home_default DEFAULT)
set(games_default)
if(PIVRA_GAMES_LAYOUT)
  set(home_default)
  set(games_default DEFAULT)
endif()
pivra_install_layout(home ${home_default} BIN ${CMAKE_INSTALL_BINDIR}
  PROGRAM lib/pivra-lusko DATA ${CMAKE_INSTALL_DATADIR}/pivra-lusko)
pivra_install_layout(games ${games_default} BIN games
  PROGRAM lib/games/pivra-lusko DATA ${CMAKE_INSTALL_DATADIR}/games/pivra-lusko)

# cpack -G DEB: one package for /usr in the games layout, whose run-time
# dependencies dpkg-shlibdeps reads from the game's linked libraries (SDL2
# and its add-ons, the C and C++ run-time). The faces are copied in, so the
# font packages are no dependencies. Icon caches, the menu, the AppStream
# cache and the MIME database (the replay file's type) are refreshed by the
# dpkg triggers of hicolor-icon-theme, desktop-file-utils, appstream and
# shared-mime-info, so the package needs no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pivra-lusko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PIVRA_MAINTAINER}")
# Debian shows the long description line by line and asks for lines under
# 80 columns, so it is broken by hand; the first line is the summary. Each
# package of the source has its own (CPack would put one summary for all
# before each).
set(CPACK_DEBIAN_GAMES_DESCRIPTION [[
side-scrolling flying game
Pivra Lusko is a small side-scrolling flying game. Keep your flyer in
the air with the space bar, pass between the obstacles and beat your
best score. Two characters to choose from.]])
# The DEB generator installs under /usr by itself; setting the prefix here
# would move the source tarball's files under usr/ as well.
set(CPACK_STRIP_FILES ON)
# One package for each component: games is pivra-lusko, and the board's
# server, when it is built, pivra-lusko-board (board-install.cmake).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL games)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_DEBIAN_GAMES_PACKAGE_NAME pivra-lusko)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PIVRA_HOMEPAGE})
# Depends comes from the libraries the game links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(${CMAKE_CURRENT_LIST_DIR}/board-install.cmake)

# cpack --config CPackSourceConfig.cmake: the release tarball, the source
# tree without build trees, git's files or editor caches. The patterns are
# regular expressions on whole paths, anchored at the source tree so that a
# tree that itself lies in a folder named build* is still packed; CPack
# reads them back from a generated file, hence the doubled escapes.
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\\\\\1" pivra_source_pattern "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES
  "^${pivra_source_pattern}/build[^/]*/"
  "^${pivra_source_pattern}/\\\\.git(/|$)"
  "^${pivra_source_pattern}/\\\\.cache/"
  "~$")
include(CPack)
