# Installed layout and the Debian package.
#
#   bin/pivra-lusko                   launcher: cds into the data directory, runs the game
#   lib/pivra-lusko/pivra-lusko       the game itself
#   share/pivra-lusko/images/         the images and faces it reads
#   share/applications/               desktop entry
#   share/icons/hicolor/NxN/apps/     icons drawn by the asset tool
#   share/doc/pivra-lusko/            licences of the two faces
#
# The game opens images/ relative to its working directory, so it cannot be
# started from anywhere by itself; the launcher on the PATH takes care of
# that. The game is a machine-dependent program and stays out of share/,
# which holds only data; lib/<package>/ is where Debian keeps a package's
# private programs.
include(GNUInstallDirs)

set(PIVRA_INSTALL_PROGRAM_DIR lib/pivra-lusko)
set(PIVRA_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/pivra-lusko)
set(PIVRA_ICON_SIZES 16 32 48 64 128 256)

# The launcher finds the other two directories relative to its own, so the
# tree can be moved as a whole: a prefix given only at install time, a
# DESTDIR staging tree, a package unpacked anywhere.
function(pivra_path_from_bin_dir dir out_var)
  file(RELATIVE_PATH relative /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${dir})
  set(${out_var} ${relative} PARENT_SCOPE)
endfunction()
foreach(dir IN ITEMS CMAKE_INSTALL_BINDIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix for the launcher to find the game, not '${${dir}}'")
  endif()
endforeach()
pivra_path_from_bin_dir(${PIVRA_INSTALL_DATA_DIR} PIVRA_BIN_TO_DATA)
pivra_path_from_bin_dir(${PIVRA_INSTALL_PROGRAM_DIR}/pivra-lusko PIVRA_BIN_TO_PROGRAM)
configure_file(${PROJECT_SOURCE_DIR}/packaging/pivra-lusko.in
  ${CMAKE_BINARY_DIR}/packaging/pivra-lusko @ONLY)

install(TARGETS pivra-lusko RUNTIME DESTINATION ${PIVRA_INSTALL_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/pivra-lusko DESTINATION ${CMAKE_INSTALL_BINDIR})
# The asset tool writes the images at build time, so the directory is read
# when installing, not when configuring.
install(DIRECTORY ${CMAKE_BINARY_DIR}/images DESTINATION ${PIVRA_INSTALL_DATA_DIR}
  FILES_MATCHING PATTERN "*.bmp" PATTERN "*.ttf")

install(FILES ${PROJECT_SOURCE_DIR}/packaging/pivra-lusko.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS PIVRA_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/pivra-lusko.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The faces are copies of Debian's font files, and their licences ask that
# each copy carries the copyright notice and the licence text. Building and
# playing work without the notices; installing refuses to go on without them.
function(pivra_install_face_licence package)
  set(notice /usr/share/doc/${package}/copyright)
  if(EXISTS ${notice})
    install(FILES ${notice} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright.${package})
  else()
    message(WARNING "${notice} is missing: reinstall ${package} before installing the game.")
    install(CODE "message(FATAL_ERROR \"${notice} is missing: reinstall ${package} (apt-get install --reinstall ${package}).\")")
  endif()
endfunction()
pivra_install_face_licence(fonts-comfortaa)
pivra_install_face_licence(fonts-roboto-unhinted)

# cpack -G DEB: a package for /usr whose run-time dependencies dpkg-shlibdeps
# reads from the game's linked libraries (libsdl2-2.0-0, libsdl2-ttf-2.0-0
# and the C and C++ run-time). The faces are copied in, so the font packages
# are no dependencies. Icon caches and the menu are refreshed by the dpkg
# triggers of hicolor-icon-theme and desktop-file-utils, so the package needs
# no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pivra-lusko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Pivra Lusko developers <pivra-lusko@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling flying game")
# Debian shows the long description line by line and asks for lines under
# 80 columns, so it is broken by hand.
set(CPACK_PACKAGE_DESCRIPTION [[
Pivra Lusko is a small side-scrolling flying game. Keep your flyer in
the air with the space bar, pass between the obstacles and beat your
best score. Two characters to choose from.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
