#!/usr/bin/env bash
# Level 2 through the headless driver, from a fresh profile: the level menu's picker opens it,
# the solver's winning placements are played with `cell`, and the win is stored ("levelPassed"
# 2, "levelStar_1"); the win panel holds level 2 until its "Next" loads level 3, which the
# picker then shows open. Then a quest left half-way comes back in
# the next run of the game.
set -euo pipefail
game="$1"
moves_tool="$GD_BINARY_DIR/tests/gd_quest_moves"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

{
  printf 'scene MainMenu\nscene LevelMenu\nviews lock\ncontrol levelTile2\nframes 3\nstate\n'
  "$moves_tool" 2 | while read -r line; do printf '%s\nframes 30\n' "$line"; done
  printf 'frames 60\nstate\ncontrol btnNext\nframes 3\nstate\nprefs\nscene LevelMenu\nviews lock\nquit\n'
} >"$dir/commands.txt"
out=$("$game" --headless --prefs "$dir/p.db" --seed 5 <"$dir/commands.txt" 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
answers = [json.loads(l) for l in sys.argv[1].splitlines()]
assert all(a["ok"] for a in answers), [a for a in answers if not a["ok"]]
locks_before = answers[2]["views"]
opened = answers[5]
assert opened["scene"] == "level2", opened["scene"]
assert opened["profile"]["cLevel"] == 1, opened["profile"]
states = [a for a in answers if "scene" in a and "profile" in a]
won = states[-1]
prefs = [a for a in answers if "prefs" in a][-1]["prefs"]
locks_after = [a for a in answers if "views" in a][-1]["views"]
assert states[-2]["scene"] == "level2", "a level loaded before the win panel's Next"
assert won["scene"] == "level3", won["scene"]
assert prefs["levelPassed"] == {"kind": "int", "value": 2}, prefs.get("levelPassed")
assert prefs["levelStar_1"]["value"] == 3, prefs.get("levelStar_1")
assert "jewMap" not in prefs, "the endless game's board was written"
# Levels 3 .. 20 were shut before the win; level 3 is open after it.
assert len(locks_before) == 18 and len(locks_after) == 17, (len(locks_before), len(locks_after))
PY
echo "quest driver: ok"

# A quest left half-way is resumed by the next run of the game, and the endless game's board
# is still not written.
first=$(printf 'scene level4\ncell 0 0\ncell 0 0\nframes 30\nstate\nquit\n' |
  "$game" --headless --prefs "$dir/p.db" --seed 5 2>/dev/null)
again=$(printf 'scene level4\nstate\nprefs\nquit\n' |
  "$game" --headless --prefs "$dir/p.db" --seed 9 2>/dev/null)
python3 - "$first" "$again" <<'PY'
import json, sys
first = [json.loads(l) for l in sys.argv[1].splitlines()]
again = [json.loads(l) for l in sys.argv[2].splitlines()]
left, back = first[4], again[1]
prefs = again[2]["prefs"]
assert left["board"] == back["board"], (left["board"], back["board"])
assert left["board"][0][0] != 0, left["board"]
assert "quest4_jewMap" in prefs and "jewMap" not in prefs, sorted(prefs)
PY
echo "quest driver resume: ok"
