#!/usr/bin/env bash
# The statistics through the headless driver: two endless games ended on a full board and a
# quest won, each after some seconds of play, then `stats` holds every figure summed again from
# `history` (time played too) and the won quest's stars. Then a stored history of daily boards
# gives the streak on the date `stats` is asked for.
set -euo pipefail
game="$1"
moves_tool="$GD_BINARY_DIR/tests/gd_quest_moves"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Ones and twos in a checkerboard, the last cell empty: a 3 there fills the board, merging
# nothing, and ends the game.
board=""
for x in 0 1 2 3 4 5; do
  for y in 0 1 2 3 4 5; do
    if ((x == 5 && y == 5)); then board+="0_"; else board+="$((1 + (x + y) % 2))_"; fi
  done
done
{
  printf 'set firstPlay int 1\n'
  for score in 1500 820; do
    printf 'set jewMap str %s\nset cjew int 3\nset cpreview int 1\nset score str %s\n' "$board" "$score"
    printf 'scene level1\nwait 2\ncell 5 5\ncell 5 5\nwait 1\n'
  done
  printf 'scene MainMenu\nscene LevelMenu\ncontrol levelTile2\nframes 3\n'
  "$moves_tool" 2 | while read -r line; do printf '%s\nframes 30\n' "$line"; done
  printf 'frames 60\nscene MainMenu\nhistory\nstats\nprefs\nquit\n'
} >"$dir/commands.txt"
out=$("$game" --headless --prefs "$dir/p.db" --seed 5 <"$dir/commands.txt" 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
answers = [json.loads(l) for l in sys.argv[1].splitlines()]
assert all(a["ok"] for a in answers), [a for a in answers if not a["ok"]]
history = [a for a in answers if "history" in a][-1]["history"]
stats = [a for a in answers if "stats" in a][-1]["stats"]
prefs = [a for a in answers if "prefs" in a][-1]["prefs"]
assert [r["mode"] for r in history] == ["endless", "endless", "quest"], history
assert [r["result"] for r in history] == ["over", "over", "won"], history
for mode in ("endless", "quest", "daily"):
    of = [r for r in history if r["mode"] == mode]
    games = len(of)
    want = {
        "games": games,
        "bestScore": max((r["score"] for r in of), default=0),
        "averageScore": (2 * sum(r["score"] for r in of) + games) // (2 * games) if games else 0,
        "bestTile": max((r["bestTile"] for r in of), default=0),
        "placements": sum(r["placements"] for r in of),
        "trapped": sum(r["trapped"] for r in of),
        "crowns": sum(r.get("crowns", 0) for r in of),
        "seconds": sum(r.get("seconds", 0) for r in of),
    }
    assert stats["modes"][mode] == want, (mode, stats["modes"][mode], want)
assert stats["modes"]["endless"]["bestScore"] >= 1500, stats
assert stats["stars"] == prefs["levelStar_1"]["value"] == 3, (stats, prefs.get("levelStar_1"))
assert stats["modes"]["endless"]["seconds"] > 0 and stats["modes"]["quest"]["seconds"] > 0, stats
assert stats["maxStars"] == 57 and stats["gamesCounted"] == 3 and stats["complete"], stats
PY
echo "statistics driver: ok"

# Daily boards on the 1st, 2nd, 3rd and 5th (two that day): asked on the 5th, the run of the
# 5th is current and the 1st to 3rd the longest; on the 7th no run is current.
day() {
  printf '{"time":"2027-01-0%sT09:00:00Z","mode":"daily","level":2027010%s,"result":"over",' "$1" "$1"
  printf '"seed":"1","score":%s,"bestTile":6,"placements":40,"trapped":1,"moves":""}' "$2"
}
history="[$(day 1 300),$(day 2 500),$(day 3 100),$(day 5 700),$(day 5 50)]"
out=$(printf 'set history str %s\nstats 20270105\nstats 20270107\nstats 20270230\nstats\nquit\n' \
  "$history" | "$game" --headless --prefs "" 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
answers = [json.loads(l) for l in sys.argv[1].splitlines()]
fifth, seventh, bad, today = answers[1], answers[2], answers[3], answers[4]
assert fifth["stats"]["streak"] == {"current": 1, "longest": 3}, fifth
assert seventh["stats"]["streak"] == {"current": 0, "longest": 3}, seventh
assert not bad["ok"] and "yyyymmdd" in bad["error"], bad
assert today["ok"] and today["stats"]["streak"]["longest"] == 3, today
daily = fifth["stats"]["modes"]["daily"]
assert daily["games"] == 5 and daily["bestScore"] == 700 and daily["averageScore"] == 330, daily
PY
echo "statistics driver streak: ok"
