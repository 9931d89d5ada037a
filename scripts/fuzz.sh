#!/usr/bin/env bash
# Fuzzes one target with libFuzzer for a set time:
#
#   scripts/fuzz.sh TARGET SECONDS      TARGET: board_codec, decimal, layout, driver or save_file
#
# Builds with clang (-fsanitize=fuzzer,address,undefined) in build/fuzz (GD_FUZZ_BUILD to
# change it), starts from the committed corpus fuzz/corpus/TARGET and keeps what it finds in
# build/fuzz/found/TARGET; a crashing input lands in build/fuzz/artifacts/. Copy an input worth
# keeping (small, new coverage) into fuzz/corpus/TARGET: the test command replays that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ne 2 ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
build=${GD_FUZZ_BUILD:-build/fuzz}
if [[ ! -d fuzz/corpus/$target ]]; then
  echo "no fuzz target $target (see fuzz/)" >&2
  exit 2
fi
scripts/deps.sh --test
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: apt-get install clang" >&2
  exit 1
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DGD_FUZZ=ON -DGD_TESTS=OFF -DGD_WINDOW=OFF >/dev/null
jobs=$(nproc); (( jobs > 8 )) && jobs=8
cmake --build "$build" --target "fuzz_$target" -j "$jobs"
mkdir -p "$build/found/$target" "$build/artifacts"
"$build/fuzz/fuzz_$target" "$build/found/$target" "fuzz/corpus/$target" \
  -max_total_time="$seconds" -max_len=4096 -timeout=20 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/$target-"
