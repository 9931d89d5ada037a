#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake --preset test
cmake --build --preset test
jobs=$(nproc); (( jobs > 8 )) && jobs=8
ctest --preset test -j "$jobs"
