#!/usr/bin/env bash
# The test command's ctest stage as the smallest machines run it, to try before stopping: on two
# cores, the whole suite once and the reliability label three times, first with the cores to
# itself, then with two busy loops sharing them. A verdict that changes between the rounds
# depends on the machine's speed. Prints each round's time.
#
#   scripts/small-machine.sh [CORES]     the two cores to use (default "0,1")
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${1:-0,1}
scripts/deps.sh --test
cmake --preset test >/dev/null
cmake --build --preset test

busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  busy=()
}
trap stop_busy EXIT

round() {
  local what=$1 started=$SECONDS
  echo "== $what: the whole suite on cores $cores"
  taskset -c "$cores" ctest --preset test -j 2 --output-on-failure
  echo "== $what: the reliability label, three times"
  taskset -c "$cores" ctest --preset test -j 2 -L reliability --repeat until-fail:3 \
    --output-on-failure
  echo "== $what: passed in $((SECONDS - started)) s"
}

round "cores to itself"
for _ in 1 2; do
  taskset -c "$cores" bash -c 'while :; do :; done' &
  busy+=("$!")
done
round "two busy loops on the same cores"
stop_busy
echo "small machine: passed"
