#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with AddressSanitizer and
# UndefinedBehaviorSanitizer (build/asan), and in the Release build the run command ships
# (build/release), since the optimiser exposes faults that the sanitizer build hides.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-config.sh

scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build/asan "${FOLIMO_COMPILER[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOLIMO_SANITIZE=ON -DFOLIMO_BENCH=OFF
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The real web pages need an X server: one is started for each pass, and the tests may count on it.
export FOLIMO_REQUIRE_X=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300

configure_release
cmake --build build/release -j "$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 300
