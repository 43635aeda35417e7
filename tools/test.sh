#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds the game and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh test
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVRA_BUILD_TESTS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
