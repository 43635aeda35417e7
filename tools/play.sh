#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh play
cmake --preset play
cmake --build --preset play -j"$(nproc)"
# The game reads images/ from its working directory.
cd build
exec ./pivra-lusko
