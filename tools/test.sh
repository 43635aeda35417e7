#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds the game and runs every
# test: first the formatting check, the whole suite again in a sanitizer
# build, the flap timers under ThreadSanitizer, the fuzzers, the browser
# build's smoke test and its golden replays, then the whole suite of the
# normal build. Every build compiles through ccache.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh test
jobs="$(nproc)"
fuzz_seconds=60

# Each stage's heading says how long the run has taken so far.
stage() {
  printf '== [%d min %02d s] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$1"
}

# Leak detection stays on; the suppressions name only memory that system
# libraries keep on purpose (see the file). Any report fails its test.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

# Every build of the run compiles through ccache. A run after another on the
# same machine compiles only what changed; the source tarball's build
# (install.tarball) takes the normal build's objects, since it compiles the
# same sources with the same flags in another folder. For that, ccache names
# the paths under the source folder relative to it (the tarball's test
# gives its own folder) and leaves the folder a compile runs in out of the
# hash. The precompiled headers need the sloppiness its manual asks for.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
CCACHE_STATSLOG="$(mktemp)"
export CCACHE_STATSLOG
trap 'rm -f "$CCACHE_STATSLOG"' EXIT
cached=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# CTest shows a GoogleTest case whose suite set-up failed as skipped, not as
# failed. No test of the game skips on purpose, so a skip fails the run.
run_ctest() {
  local log
  log="$(mktemp)"
  if ! ctest "$@" 2>&1 | tee "$log"; then
    rm -f "$log"
    return 1
  fi
  if grep -q 'The following tests did not run' "$log"; then
    rm -f "$log"
    echo "Some tests did not run: a failed test-suite set-up shows as a skip." >&2
    return 1
  fi
  rm -f "$log"
}

stage "Formatting: clang-format 14 as .clang-format says"
bash tools/format.sh

# The configure recipes are the presets of CMakePresets.json; every build
# here treats a warning as an error.
stage "AddressSanitizer and UndefinedBehaviorSanitizer: the whole suite"
cmake --preset asan "${cached[@]}"
cmake --build --preset asan -j"$jobs"
run_ctest --preset asan -j"$jobs"

stage "ThreadSanitizer: the flap timers"
cmake --preset tsan "${cached[@]}"
cmake --build --preset tsan -j"$jobs"
run_ctest --preset tsan

stage "Fuzzing the BMP, font, replay, link and catalogue readers and the board's requests, ${fuzz_seconds} s each"
cmake --preset fuzz -DPIVRA_FUZZ_SECONDS="$fuzz_seconds" "${cached[@]}"
cmake --build --preset fuzz -j"$jobs"
run_ctest --test-dir build-fuzz/tests/fuzz --output-on-failure -j"$jobs" --no-tests=error

stage "The browser build: built with Emscripten, played in headless Chromium"
# Its images come from build/, configured here as the last stage builds it,
# so that the tarball's test finds those objects in the cache too.
cmake --preset check "${cached[@]}" >/dev/null
bash tools/web.sh --test
stage "The golden replays played back by the browser build's rules, under Node"
bash tools/web.sh --check-replays

stage "The normal build: unit, screen, whole-program and install tests"
cmake --preset check "${cached[@]}"
cmake --build --preset check -j"$jobs"
run_ctest --preset check -j"$jobs"
stage "Every stage passed"
echo "The compiler cache in this run:"
ccache --show-log-stats
