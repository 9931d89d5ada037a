#!/usr/bin/env bash
# Builds the optimised benchmark programs and runs each of them (extra arguments go to each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
for b in build/bench/bench/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== ${b##*/}"
  "$b" "$@"
done
