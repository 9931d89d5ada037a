#!/usr/bin/env bash
# The daily board through the headless driver across dates (`daily YYYY-MM-DD`, the date the game
# then takes for today): each new date's daily ends the one left unfinished, the streak counts
# days in a row and keeps the longest, the history holds one "daily" record a date, and a daily
# played to its end cannot be opened again that day, in this run or the next.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# One empty cell, (0, 0), where a 3 merges with nothing: the placement there ends the game.
full="0_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_1_"

out=$(printf '%s\n' 'set firstPlay int 1' 'daily 2027-01-05' 'daily 2027-01-06' \
  'daily 2027-01-07' 'daily 2027-01-09' 'daily 2027-01-10' \
  "set daily_jewMap str $full" 'set daily_cjew int 3' 'scene daily' 'cell 0 0' 'cell 0 0' \
  'wait 2' 'daily' 'history' 'quit' |
  "$game" --headless --prefs "$dir/p.db" --seed 3 2>/dev/null || true)
next=$(printf '%s\n' 'daily 2027-01-10' 'daily 2027-01-11' 'quit' |
  "$game" --headless --prefs "$dir/p.db" --seed 4 2>/dev/null || true)
python3 - "$out" "$next" <<'PY'
import json, sys
out = [json.loads(l) for l in sys.argv[1].splitlines()]
nxt = [json.loads(l) for l in sys.argv[2].splitlines()]
opened = out[1:6]
assert all(a["ok"] and a["scene"] == "daily" for a in opened), opened
streaks = [(a["daily"]["streak"], a["daily"]["longestStreak"]) for a in opened]
# 05 opens; 06, 07 end the day before; 09 ends 07 (a day missed); 10 ends 09.
assert streaks == [(0, 0), (1, 1), (2, 2), (0, 3), (1, 3)], streaks
again = out[12]
assert not again["ok"] and "2027-01-10 has ended" in again["error"], again
dailies = [r for r in out[13]["history"] if r["mode"] == "daily"]
assert [r["level"] for r in dailies] == [20270105, 20270106, 20270107, 20270109, 20270110], dailies
assert all(r["result"] == "over" for r in dailies), dailies
assert not nxt[0]["ok"] and "2027-01-10 has ended" in nxt[0]["error"], nxt[0]
assert nxt[1]["ok"] and nxt[1]["daily"]["state"] == "in progress", nxt[1]
assert nxt[1]["daily"]["streak"] == 2 and nxt[1]["daily"]["longestStreak"] == 3, nxt[1]
PY
echo "daily driver: ok"
