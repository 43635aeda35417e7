# The daily board's server, shipped as Debian ships a service: a second
# binary package from the same source and the same `cpack -G DEB` run,
# pivra-lusko-board (component board), beside the game's pivra-lusko
# (component games). Included from install.cmake before CPack.
#
#   /usr/bin/pivra-board                         the server
#   /usr/share/man/man1/pivra-board.1.gz         its manual page
#   /usr/share/pivra-board/locale/               the page's catalogues: its own
#                                                copy, as /usr/share/locale's
#                                                are the game package's
#   /usr/lib/systemd/system/pivra-board.service  the service: a dynamic user,
#                                                a state directory, sandboxed
#   /etc/default/pivra-board                     the service's options, a
#                                                conffile: SQLite in the state
#                                                directory, 127.0.0.1:8080
#   /usr/share/doc/pivra-lusko-board/            copyright, changelog.gz
#
# /usr/bin and section 1, not /usr/sbin and section 8: Debian Policy leaves
# the choice to the FHS, whose /usr/sbin holds programs "used exclusively by
# the system administrator". The board needs no privilege, and a player
# runs it by hand as often as a machine runs it as a service: a board for a
# few friends on an SQLite file in their home is one command.
#
# The unit names /usr/bin/pivra-board and /etc/default/pivra-board, so the
# component is Debian's layout alone: a plain `cmake --install` leaves it
# out, and `cmake --install build --component board --prefix /usr` asks
# for it by name.
if(NOT TARGET board-server)
  return()
endif()

configure_file(${PROJECT_SOURCE_DIR}/packaging/pivra-board.1.in ${PIVRA_PACKAGING_DIR}/pivra-board.1 @ONLY)
add_custom_command(OUTPUT ${PIVRA_PACKAGING_DIR}/pivra-board.1.gz
  COMMAND ${PIVRA_GZIP} -9 -n --force --keep ${PIVRA_PACKAGING_DIR}/pivra-board.1
  DEPENDS ${PIVRA_PACKAGING_DIR}/pivra-board.1
  COMMENT "Compressing pivra-board.1")
add_custom_target(board-packaging-docs ALL DEPENDS ${PIVRA_PACKAGING_DIR}/pivra-board.1.gz)

# Built as Debian builds programs, as the game is.
if(PIVRA_SANITIZE STREQUAL "")
  foreach(target IN ITEMS pivra-board board-server)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endforeach()
  target_link_options(board-server PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()

# The program finds the installed catalogues from where it is installed, and
# the build tree's beside it (build/locale) when that folder is missing.
set(board_locale_dir ${CMAKE_INSTALL_DATADIR}/pivra-board/locale)
pivra_path_from_bin_dir(${CMAKE_INSTALL_BINDIR} ${board_locale_dir} board_bin_to_locale)
target_compile_definitions(board-server PRIVATE PIVRA_BOARD_BIN_TO_LOCALE="${board_bin_to_locale}")

set(board_where COMPONENT board EXCLUDE_FROM_ALL)
install(TARGETS board-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${board_where})
install(DIRECTORY ${CMAKE_BINARY_DIR}/locale/ DESTINATION ${board_locale_dir} ${board_where}
  FILES_MATCHING PATTERN "*.mo")
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pivra-board\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()" ${board_where})
install(FILES ${PIVRA_PACKAGING_DIR}/pivra-board.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${board_where})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pivra-board.service
  DESTINATION lib/systemd/system ${board_where})
# /etc whatever the prefix, as Debian's packages have it.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pivra-board.default
  DESTINATION /etc/default RENAME pivra-board ${board_where})
# One copyright file and one changelog for every package of the source.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PIVRA_PACKAGING_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pivra-lusko-board ${board_where})

list(APPEND CPACK_COMPONENTS_ALL board)
set(CPACK_DEBIAN_BOARD_PACKAGE_NAME pivra-lusko-board)
set(CPACK_DEBIAN_BOARD_PACKAGE_SECTION net)
# Debian shows the long description line by line and asks for lines under
# 80 columns, so it is broken by hand; the first line is the summary.
set(CPACK_DEBIAN_BOARD_DESCRIPTION [[
daily board server for Pivra Lusko
pivra-board keeps the board of the day's flights of Pivra Lusko, where
everyone flies the same course. It trusts no one: it ranks a flight only
once it has flown it again itself on the game's rules, on the course of
that day and at its speed. It speaks HTTP/1.1 with JSON behind a reverse
proxy that holds TLS, and keeps its board in SQLite or, for several
servers sharing one database, PostgreSQL.
.
This package holds the server, its manual page and a systemd service that
runs it as a user of its own, on loopback, with SQLite in its state
directory.]])
# Depends comes from the libraries the server links (dpkg-shlibdeps), as
# the game's does. The maintainer scripts enable and start the service as
# debhelper's do, with init-system-helpers (essential); the conffiles list
# keeps an administrator's options across upgrades.
set(CPACK_DEBIAN_BOARD_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_BOARD_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/packaging/pivra-lusko-board/conffiles
  ${PROJECT_SOURCE_DIR}/packaging/pivra-lusko-board/postinst
  ${PROJECT_SOURCE_DIR}/packaging/pivra-lusko-board/prerm
  ${PROJECT_SOURCE_DIR}/packaging/pivra-lusko-board/postrm)
