#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the normal build and
# in the AddressSanitizer + UndefinedBehaviorSanitizer build; clang-tidy checks src/
# (function size and naming, see .clang-tidy) on the normal build's compile commands. Rendering tests need a
# display, so the tests run under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps

JOBS=$(nproc)
export SDL_AUDIODRIVER=dummy
# Mesa's software rasteriser on one thread: LeakSanitizer's exit-time scan crashes now and
# then while llvmpipe's worker threads are alive, and pixel tests need no speed.
export LP_NUM_THREADS=0
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_ctest() {
  local dir=$1
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
run_ctest build
# Files that passed before and did not change since are not checked again.
scripts/run-clang-tidy -p build -j "$JOBS"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DCANNONHILL_BENCH=OFF
cmake --build build-asan -j "$JOBS"
run_ctest build-asan

echo "test.sh: all tests passed (normal and sanitizer builds), clang-tidy clean"
