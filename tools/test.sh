#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds the game and runs every
# test: first the formatting check, the whole suite again in a sanitizer
# build, the flap timers under ThreadSanitizer, the fuzzers and the browser
# build's smoke test, then the whole suite of the normal build, whose CTest
# summary closes the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh test
jobs="$(nproc)"
fuzz_seconds=60

# Leak detection stays on; the suppressions name only memory that system
# libraries keep on purpose (see the file). Any report fails its test.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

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

echo "== Formatting: clang-format 14 as .clang-format says"
bash tools/format.sh

# The configure recipes are the presets of CMakePresets.json; every build
# here treats a warning as an error.
echo "== AddressSanitizer and UndefinedBehaviorSanitizer: the whole suite"
cmake --preset asan
cmake --build --preset asan -j"$jobs"
run_ctest --preset asan -j"$jobs"

echo "== ThreadSanitizer: the flap timers"
cmake --preset tsan
cmake --build --preset tsan -j"$jobs"
run_ctest --preset tsan

echo "== Fuzzing the BMP and font paths, ${fuzz_seconds} s each"
cmake --preset fuzz -DPIVRA_FUZZ_SECONDS="$fuzz_seconds"
cmake --build --preset fuzz -j"$jobs"
run_ctest --test-dir build-fuzz/tests/fuzz --output-on-failure -j"$jobs" --no-tests=error

echo "== The browser build: built with Emscripten, played in headless Chromium"
bash tools/web.sh --test

echo "== The normal build: unit, screen, whole-program and install tests"
cmake --preset check
cmake --build --preset check -j"$jobs"
run_ctest --preset check -j"$jobs"
