#!/usr/bin/env bash
# The long soak: automatic play headless on a memory store, under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the board's invariants checked after every turn. Prints the
# placements per second at the end (the test command plays 3,000 placements).
#
#   scripts/soak.sh [PLACEMENTS]       default 1000000
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake --preset test >/dev/null
cmake --build --preset test --target test_reliability
GD_SOAK_PLACEMENTS=${1:-1000000} build/test/tests/test_reliability --gtest_filter='Soak.*'
