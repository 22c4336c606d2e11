#!/usr/bin/env bash
# Installs what is missing, makes a release build and runs the app. Options go to folimo (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release -j "$(nproc)" --target folimo
exec build/release/folimo "$@"
