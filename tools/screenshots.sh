#!/usr/bin/env bash
# Takes the README's screenshots from the real game under its own Xvfb:
# the main menu, the options screen, a flight and the game-over screen, a
# flight in a window scaled on a large screen, and a flight on the daily
# course beside its ghost, into docs/screenshots/. Drives the game with
# xdotool as a player would.
#   tools/screenshots.sh [BUILD_DIR]   default: builds into build/ first
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"
out="$repo/docs/screenshots"

if [ $# -ge 1 ]; then
  build="$(cd "$1" && pwd)"
else
  bash tools/install-packages.sh test
  cmake --preset play >/dev/null
  cmake --build --preset play -j"$(nproc)"
  build="$repo/build"
fi
if [ ! -x "$build/pivra-lusko" ] || [ ! -d "$build/images" ]; then
  echo "no game in $build (pivra-lusko and images/ are needed)" >&2
  exit 1
fi
for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: bash tools/install-packages.sh test" >&2
    exit 1
  fi
done
mkdir -p "$out"

source "$repo/tools/xvfb-lib.sh"
game_pid=""
stop_started() {
  if [ -n "$game_pid" ]; then
    stop_process "$game_pid"
  fi
  stop_xvfb
}
trap stop_started EXIT


shoot() {
  import -window "$window" "$out/$1.png"
  echo "docs/screenshots/$1.png"
}

# The pointer rests where no button is, so none shows lit.
rest_pointer() {
  xdotool mousemove --window "$window" 625 300
}

start_xvfb 120 139 800x600x24
cd "$build"
env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ./pivra-lusko >/dev/null &
game_pid=$!
window="$(timeout 20 xdotool search --sync --name 'Pivra Lusko' | head -n 1)"
xdotool windowfocus --sync "$window"
rest_pointer
sleep 1
shoot main-menu

# Options, and the second character chosen, so that the marker shows on it.
xdotool mousemove --window "$window" 420 340 click 1
sleep 0.5
xdotool mousemove --window "$window" 470 290 click 1
rest_pointer
sleep 0.5
shoot options

# Back to the menu with the second character, then Return flies. A flight
# without input rests on the start ledge while the countdown comes in and
# ends about two seconds after take-off; at 1.5 s the obstacles show.
xdotool mousemove --window "$window" 90 430 click 1
rest_pointer
sleep 0.5
xdotool key Return
sleep 1.5
shoot flight
sleep 2
shoot game-over

# A large screen: the window opens at twice the picture's size; widened a
# little, it shows the picture at 2x between two black bars.
stop_process "$game_pid"
stop_process "$xvfb_pid"
game_pid=""
xvfb_pid=""
start_xvfb 120 139 1920x1440x24
env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ./pivra-lusko >/dev/null &
game_pid=$!
window="$(timeout 20 xdotool search --sync --name 'Pivra Lusko' | head -n 1)"
xdotool windowfocus --sync "$window"
xdotool windowsize "$window" 1400 960
sleep 1
xdotool key Return
sleep 1.5
shoot scaled

# The daily course with its ghost: a first flight that flaps a few times is
# today's best; the next one, without input yet, stands on the ledge while
# the ghost climbs beside it. The game keeps its files in a folder of its own
# here, so that the player's best daily flight plays no part.
stop_process "$game_pid"
stop_process "$xvfb_pid"
game_pid=""
xvfb_pid=""
kept="$(mktemp -d)"
trap 'stop_started; rm -rf "$kept"' EXIT
mkdir -p "$kept/config/pivra-lusko"
printf 'character=2\ndaily-course=on\n' >"$kept/config/pivra-lusko/settings"
start_xvfb 120 139 800x600x24
XDG_DATA_HOME="$kept/data" XDG_CONFIG_HOME="$kept/config" \
  env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ./pivra-lusko >/dev/null &
game_pid=$!
window="$(timeout 20 xdotool search --sync --name 'Pivra Lusko' | head -n 1)"
xdotool windowfocus --sync "$window"
rest_pointer
sleep 1
xdotool key Return
sleep 0.6
for _ in 1 2 3 4; do
  xdotool key space
  sleep 0.3
done
# It sinks onto the first obstacles and the game-over screen shows; Space
# flies again after its pause.
sleep 4
xdotool key space
sleep 1.0
sleep 1.5
shoot flight-ghost
