#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds the game and runs every
# test: first the whole suite again in a sanitizer build, the flap timer
# tests under ThreadSanitizer and the fuzzers, then the whole suite of the
# normal build, whose CTest summary closes the run.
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

echo "== AddressSanitizer and UndefinedBehaviorSanitizer: the whole suite"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVRA_BUILD_TESTS=ON \
  -DPIVRA_SANITIZE=address
cmake --build build-asan -j"$jobs"
run_ctest --test-dir build-asan --output-on-failure -j"$jobs" --no-tests=error

echo "== ThreadSanitizer: the flap timer tests"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVRA_BUILD_TESTS=ON \
  -DPIVRA_SANITIZE=thread
cmake --build build-tsan -j"$jobs" --target flap_timer_test game-assets
run_ctest --test-dir build-tsan --output-on-failure -R '^FlapTimerTest\.' --no-tests=error

echo "== Fuzzing the BMP and font paths, ${fuzz_seconds} s each"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVRA_BUILD_TESTS=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DPIVRA_SANITIZE=address -DPIVRA_BUILD_FUZZERS=ON \
  -DPIVRA_FUZZ_SECONDS="$fuzz_seconds"
cmake --build build-fuzz -j"$jobs" --target bmp_texture_fuzzer font_fuzzer
run_ctest --test-dir build-fuzz/tests/fuzz --output-on-failure -j"$jobs" --no-tests=error

echo "== The normal build: unit, screen and whole-program tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVRA_BUILD_TESTS=ON
cmake --build build -j"$jobs"
run_ctest --test-dir build --output-on-failure -j"$jobs" --no-tests=error
