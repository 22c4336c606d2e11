#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOLIMO_SANITIZE=ON -DFOLIMO_BENCH=OFF
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The real web pages need an X server: one is started for the run, and the tests may count on it.
export FOLIMO_REQUIRE_X=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300
