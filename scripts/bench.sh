#!/usr/bin/env bash
# Builds the optimised benchmark programs and prints the speed table: each figure of the game
# beside its bare lower bound, measured in the same run, with min and median over several runs
# and the ratio of the medians.
#   scripts/bench.sh            the table (GD_BENCH_REPS runs each, default 5; pinned to the
#                               CPU GD_BENCH_CPU, default 2, where taskset exists)
#   scripts/bench.sh --all ...  every bench/ program in full, extra arguments passed to each
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
bin=build/bench/bench
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "${GD_BENCH_CPU:-2}"); fi
export SDL_VIDEODRIVER=offscreen

if [[ "${1:-}" == "--all" ]]; then
  shift
  for b in "$bin"/bench_*; do
    [[ -x "$b" && "$b" != *_bare && "$b" != *first_frame && "$b" != *.so ]] || continue
    echo "== ${b##*/}"
    "${pin[@]}" "$b" "$@"
  done
  exit 0
fi

reps=${GD_BENCH_REPS:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# run PROGRAM NAME...: the named benchmarks of one program, in one run, as CSV.
run() {
  local program=$1
  shift
  local names
  names=$(IFS='|'; echo "$*")
  # A program that fails leaves its rows empty; the others still run, and its error is shown.
  if ! "${pin[@]}" "$bin/$program" --benchmark_filter="^($names)(/|\$)" \
    --benchmark_repetitions="$reps" --benchmark_format=csv 2>"$out/$program.err" \
    >"$out/$program.csv"; then
    echo "bench.sh: $program failed:" >&2
    grep -v '^  \|^CPU\|^Run on\|^Load\|^\*\*\*\|^[0-9-]*T[0-9:+]*$' "$out/$program.err" | tail -5 >&2
  fi
}
run bench_launch BM_FirstFrameSoftwareWarm BM_FirstFrameSoftwareCold BM_BareFirstFrameSoftware \
  BM_FirstFrameAcceleratedWarm BM_FirstFrameAcceleratedCold BM_BareFirstFrameAccelerated \
  BM_ScreenshotWarm BM_ScreenshotCold BM_BareScreenshot BM_SoundMemory BM_BareSoundMemory \
  BM_HeadlessProcess BM_BareHeadlessProcess BM_HeadlessSaveFile BM_BareHeadlessSaveFile
run bench_window fullFrame/Software bareFullFrame/Software busyFrame/Software bareFrame/Software \
  mergeFrame/Software
run bench_board BM_PlacementInMemory BM_BarePlacement
run bench_driver BM_DriverPlacement BM_BareDriverPlacement
run bench_store BM_TurnCommit BM_BareTurnTransaction BM_FrameCommit10Rows \
  BM_BareSqlite10RowTransaction
run bench_rules BM_PlacementChain BM_BitboardChainLowerBound

# row PROGRAM COLUMN PROJECT BARE GOAL WHAT: min and median of both, and the medians' ratio.
# Launches are timed by the wall clock; work inside one process by its CPU time, which other
# programs on a busy machine disturb less.
row() {
  awk -F, -v col="$2" -v p="$3" -v b="$4" -v goal="$5" -v what="$6" '
    function norm(n) { gsub(/"/, "", n); sub(/\/iterations:[0-9]+/, "", n); sub(/\/manual_time/, "", n); return n }
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    NR == 1 { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == col) c = i; if (h == "time_unit") u = i; if (h == "error_message") e = i } next }
    {
      n = norm($1)
      if (e && $e != "") {
        if (n == p || n == b) { why = $e; gsub(/"/, "", why) }
        next
      }
      if (n ~ /_(mean|median|stddev|cv)$/) next
      v = $c + 0
      unit = col == "peakMB" ? "MB" : $u
      if (n == p) pv[++np] = v
      if (n == b) bv[++nb] = v
    }
    END {
      if (!np || !nb) { printf "%-46s  (no figures%s)\n", what, why != "" ? ": " why : ""; exit }
      pm = median(pv, np); bm = median(bv, nb)
      printf "%-46s  %9.3g / %-9.3g %-2s  %9.3g / %-9.3g %-2s  %6.2fx  %s\n", what, pv[1], pm, unit, bv[1], bm, unit, pm / bm, goal
    }' "$out/$1.csv"
}
printf '%-46s  %-24s  %-24s  %7s  %s\n' "figure (runs: $reps)" "game: min / median" \
  "bare: min / median" "ratio" "goal"
row bench_launch real_time BM_FirstFrameSoftwareWarm BM_BareFirstFrameSoftware 2x \
  "first frame, glimmerdeep --software (cached art)"
row bench_launch real_time BM_FirstFrameSoftwareCold BM_BareFirstFrameSoftware 3x \
  "first frame, glimmerdeep --software (no cache)"
row bench_launch real_time BM_FirstFrameAcceleratedWarm BM_BareFirstFrameAccelerated 2x \
  "first frame, glimmerdeep (cached art)"
row bench_launch real_time BM_FirstFrameAcceleratedCold BM_BareFirstFrameAccelerated 3x \
  "first frame, glimmerdeep (no cache)"
row bench_launch real_time BM_ScreenshotWarm BM_BareScreenshot 1.5x \
  "level1 screenshot, 45 frames (cached art)"
row bench_launch real_time BM_ScreenshotCold BM_BareScreenshot - \
  "level1 screenshot, 45 frames (no cache)"
row bench_launch peakMB BM_SoundMemory BM_BareSoundMemory 2x "peak memory, window with sound"
row bench_launch real_time BM_HeadlessSaveFile BM_BareHeadlessSaveFile 2.5x \
  "headless start+placement+quit, save file"
row bench_launch real_time BM_HeadlessProcess BM_BareHeadlessProcess - \
  "headless start+placement+quit, in memory"
row bench_driver cpu_time BM_DriverPlacement BM_BareDriverPlacement 5x \
  "headless placement through the driver"
row bench_board cpu_time BM_PlacementInMemory BM_BarePlacement - "placement in process, no driver"
row bench_window cpu_time fullFrame/Software bareFullFrame/Software 1.5x "full redraw of a busy frame"
row bench_window cpu_time busyFrame/Software bareFrame/Software - "steady busy frame (still layers kept)"
row bench_window cpu_time mergeFrame/Software bareFullFrame/Software - "a frame during a merge (software)"
row bench_store real_time BM_TurnCommit BM_BareTurnTransaction - "store: one turn's commits (its real rows)"
row bench_store real_time BM_FrameCommit10Rows BM_BareSqlite10RowTransaction - \
  "store: a 10-row commit"
row bench_rules cpu_time BM_PlacementChain BM_BitboardChainLowerBound - "chain search of a placement"
