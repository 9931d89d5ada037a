#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then builds the web page and plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake --preset test
cmake --build --preset test
jobs=$(nproc); (( jobs > 8 )) && jobs=8
ctest --preset test -j "$jobs"
scripts/web.sh build
scripts/web.sh test
