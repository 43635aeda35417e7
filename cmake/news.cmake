# NEWS, read at configure time: the one list of releases. It becomes the
# package's changelog (Debian's changelog format, which lintian reads) and
# the releases of the AppStream metadata, and its newest release dates the
# manual page.
#
# pivra_read_news(<file> <version>) sets, in the caller's scope:
#   PIVRA_RELEASE_DATE     the newest release's date, YYYY-MM-DD
#   PIVRA_CHANGELOG        the Debian changelog text
#   PIVRA_RELEASES_XML     the <release> elements
# and stops when the newest release in the file is not <version>.

# "Wed, 16 Dec 2026": the weekday by Sakamoto's rule, as Debian's changelog
# dates want it.
function(pivra_rfc2822_day date out_var)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${date}")
  if(NOT matched)
    message(FATAL_ERROR "NEWS: '${date}' is not a date of the form YYYY-MM-DD")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  set(day_text ${CMAKE_MATCH_3})
  math(EXPR day "${CMAKE_MATCH_3}")
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  list(GET names ${index} month_name)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${year} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET weekdays ${weekday} weekday_name)
  set(${out_var} "${weekday_name}, ${day_text} ${month_name} ${year}" PARENT_SCOPE)
endfunction()

function(pivra_escape_xml text out_var)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

function(pivra_read_news file version)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} content)
  # One list element a line; the characters a CMake list treats specially
  # are replaced by control characters and put back when written.
  string(ASCII 1 semicolon)
  string(ASCII 2 open)
  string(ASCII 3 close)
  string(ASCII 4 end)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "[" "${open}" content "${content}")
  string(REPLACE "]" "${close}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")

  set(changelog "")
  set(releases "")
  set(newest "")
  set(newer_moment "")
  set(release "")
  set(item "")
  # Each line adds to an item, starts one, or starts a release; a release
  # or the end of the file closes the open item and release.
  foreach(line IN LISTS lines ITEMS "${end}")
    string(REGEX MATCH "^([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9-]+)( [0-2][0-9]:[0-5][0-9] UTC)?\\)$"
      heading "${line}")
    set(heading_version "${CMAKE_MATCH_1}")
    set(heading_date "${CMAKE_MATCH_2}")
    string(REGEX REPLACE " (.*) UTC" "\\1" heading_time "${CMAKE_MATCH_3}")
    set(continues FALSE)
    if(NOT item STREQUAL "" AND line MATCHES "^  [^ ]")
      set(continues TRUE)
    endif()
    if(continues)
      string(STRIP "${line}" words)
      string(APPEND item " ${words}")
      string(APPEND changelog "    ${words}\n")
      continue()
    endif()
    if(NOT item STREQUAL "")
      pivra_escape_xml("${item}" escaped)
      string(APPEND releases "          <li>${escaped}</li>\n")
      set(item "")
    endif()
    if(line MATCHES "^\\* (.*)$")
      if(release STREQUAL "")
        message(FATAL_ERROR "NEWS: an item before the first release: ${line}")
      endif()
      set(item "${CMAKE_MATCH_1}")
      string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(heading OR line STREQUAL end)
      if(NOT release STREQUAL "")
        string(APPEND changelog "\n -- ${PIVRA_MAINTAINER}  ${release_day} ${time}:00 +0000\n\n")
        string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
      endif()
      if(heading)
        set(release ${heading_version})
        set(date ${heading_date})
        set(time ${heading_time})
        # Debian's changelog wants each release later than the one before:
        # releases on one day tell their times.
        if(NOT newer_moment STREQUAL "" AND NOT "${date} ${time}" STRLESS "${newer_moment}")
          message(FATAL_ERROR "NEWS: ${release} (${date} ${time}) is not older than the release "
            "above it (${newer_moment}); give both a time when they share a day.")
        endif()
        set(newer_moment "${date} ${time}")
        if(time STREQUAL "")
          set(time "00:00")
        endif()
        pivra_rfc2822_day(${date} release_day)
        if(newest STREQUAL "")
          set(newest ${release})
          set(newest_date ${date})
        endif()
        string(APPEND changelog "${PROJECT_NAME} (${release}) unstable; urgency=medium\n\n")
        string(APPEND releases "    <release version=\"${release}\" date=\"${date}\">\n"
          "      <description>\n        <ul>\n")
      endif()
    endif()
  endforeach()

  if(NOT newest STREQUAL version)
    message(FATAL_ERROR "NEWS: the newest release is '${newest}', but the project's version is "
      "${version}: add a release ${version} at the top of ${file}.")
  endif()
  foreach(out IN ITEMS changelog releases)
    string(REPLACE "${semicolon}" ";" ${out} "${${out}}")
    string(REPLACE "${open}" "[" ${out} "${${out}}")
    string(REPLACE "${close}" "]" ${out} "${${out}}")
  endforeach()
  string(STRIP "${releases}" releases)
  string(STRIP "${changelog}" changelog)
  set(PIVRA_RELEASE_DATE ${newest_date} PARENT_SCOPE)
  set(PIVRA_CHANGELOG "${changelog}\n" PARENT_SCOPE)
  set(PIVRA_RELEASES_XML "    ${releases}" PARENT_SCOPE)
endfunction()
