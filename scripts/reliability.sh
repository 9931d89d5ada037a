#!/usr/bin/env bash
# The full-size reliability runs over the saved game (the test command runs short forms):
# 500 kills during play, 40 kills without frame transactions (must find mixed saves), 300 power
# losses, 2,000 damaged store files and the I/O error sweep, all under AddressSanitizer and
# UndefinedBehaviorSanitizer. Each test prints its figures in lines starting with "[ ".
#
#   scripts/reliability.sh             GD_KILLS, GD_POWER_LOSSES, GD_MUTANTS override the counts
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake --preset test >/dev/null
cmake --build --preset test --target test_reliability gd_turn_writer
export GD_KILLS=${GD_KILLS:-500} GD_POWER_LOSSES=${GD_POWER_LOSSES:-300} GD_MUTANTS=${GD_MUTANTS:-2000}
build/test/tests/test_reliability --gtest_filter='KillDuringPlay.*:PowerLoss.*:DamagedStore.*:IoErrors.*'
