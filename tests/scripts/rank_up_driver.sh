#!/usr/bin/env bash
# A rank reached in the endless game, through the headless driver: the level-up panel shows
# without locking the board, the next tap on a cell closes it and chooses that cell, and the
# second tap places the stone.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

out=$(printf '%s\n' 'set firstPlay int 1' 'set score0K int 1' 'set RANK00 int 1' \
  'set score str 3000' 'set jewMap str 1_' 'set cjew int 2' 'scene MainMenu' 'scene level1' \
  'frames 2' 'views LevelUppanel' 'state' 'cell 3 2' 'views LevelUppanel' 'state' 'cell 3 2' \
  'state' 'quit' | "$game" --headless --prefs "$dir/p.db" --seed 5 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
answers = [json.loads(l) for l in sys.argv[1].splitlines()]
assert all(a["ok"] for a in answers), answers
panel_up, before, panel_after, chosen, placed = answers[9], answers[10], answers[12], answers[13], answers[15]
assert panel_up["views"][0]["active"], panel_up
assert before["profile"]["isLock"] == 0, before["profile"]
assert not panel_after["views"][0]["active"], panel_after
assert chosen["cBlock"] == "3_2", chosen["cBlock"]
assert placed["board"][3][2] == 2, placed["board"]
assert placed["profile"]["gameStep"] == 1, placed["profile"]
PY
echo "rank up driver: ok"
