#!/usr/bin/env bash
# Flies the golden flights again and keeps the replays the game records of
# them here, after an intended change to the flight's rules. Each flight is
# flown in real time, paced at 60 frames a second: about a minute in all.
#   tests/data/replays/record.sh [BUILD_DIR]   default: build/
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../../build}" && pwd)"
cmake --build "$build" --target record-golden-replays pivra-lusko -j2 >/dev/null
cd "$build"
rm -f "$here"/*.replay
saves="$(mktemp -d)"  # the recorder's own kept files, not the player's
trap 'rm -rf "$saves"' EXIT
SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$saves" \
  "$(find "$build" -name record-golden-replays -type f | head -n 1)" "$here"
for replay in "$here"/*.replay; do
  ./pivra-lusko --check-replay "$replay"
done
