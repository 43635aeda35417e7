# The code is six layers, and includes go one way, downwards
# (docs/contributing.md says what each holds):
#
#   game      the start, the scene cycle, leaving, and main    (src/game)
#     |
#   screens   main menu, options, game over                    (src/screens)
#     |
#   play      collisions, motion, the flight                   (src/play)
#     |
#   shell     what to save and when, keys on every screen,     (src/shell)
#     |       the order of shutting down
#   platform  SDL, files and the browser, the game state's     (src/platform)
#     |       variables of SDL's types
#   core      game state, facts, pure rules, without SDL       (src/core)
#
# Beside them, on the rules library (pivra-rules) alone and nothing of SDL:
#
#   board     the daily board's server, pivra-board            (src/board)
#
# Each layer is a static library. A layer's headers are reachable only
# through an include directory of its own, build/layers/<layer>, that holds
# one link, <layer> -> src/<layer>; so "play/flight.h" resolves only in a
# target that links pivra-play, and an include against the arrows above
# fails the build.
#
# pivra_add_layer(<layer> SOURCES <files...> [DEPENDS <lower layer>])
function(pivra_add_layer layer)
  cmake_parse_arguments(ARG "" "DEPENDS" "SOURCES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  add_library(pivra-${layer} STATIC ${ARG_SOURCES})
  target_include_directories(pivra-${layer} PUBLIC ${root})
  if(ARG_DEPENDS)
    target_link_libraries(pivra-${layer} PUBLIC pivra-${ARG_DEPENDS})
  endif()
endfunction()
