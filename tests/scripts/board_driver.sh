#!/usr/bin/env bash
# One placement through the headless driver: with a stored board and "cjew" 2, two presses on
# an empty cell put a 2 there, advance the supply, count one step and store the new board.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

board="1_0_0_0_0_0_"
for _ in $(seq 7 36); do board+="0_"; done
board="${board:0:2}3_${board:4}"  # column 0: a 1 at row 0, a 3 at row 1
printf 'set firstPlay int 1\nset jewMap str %s\nset cjew int 2\nset cpreview int 4\nquit\n' \
  "$board" | "$game" --headless --prefs "$dir/p.db" --seed 3 >/dev/null 2>&1

out=$(printf 'scene level1\nstate\ncell 3 2\ncell 3 2\nstate\nprefs\nquit\n' |
  "$game" --headless --prefs "$dir/p.db" --seed 3 2>/dev/null)
python3 - "$out" "$board" <<'PY'
import json, sys
answers = [json.loads(l) for l in sys.argv[1].splitlines()]
assert all(a["ok"] for a in answers), answers
before, after, prefs = answers[1], answers[4], answers[5]["prefs"]
assert before["board"][0][:2] == [1, 3] and before["board"][3][2] == 0, before["board"]
assert before["slots"]["cJewNo"] == 2 and before["slots"]["cPreviewNo"] == 4, before["slots"]
assert after["board"][3][2] == 2, after["board"]
assert after["slots"]["cJewNo"] == 4, after["slots"]
assert 1 <= after["slots"]["cPreviewNo"] <= 5, after["slots"]
assert after["cBlock"] == "", after
# Started on the comic, "scene level1" gives the same game as --scene level1: with its sound.
assert "select" in after["sounds"], after["sounds"]
assert after["profile"]["gameStep"] == 1, after["profile"]
assert prefs["gameStep"] == {"kind": "str", "value": "1"}, prefs["gameStep"]
stored = prefs["jewMap"]["value"]
assert stored != sys.argv[2], stored
items = stored.split("_")
assert len(items) == 37 and items[-1] == "" and items[3 * 6 + 2] == "2", stored
assert prefs["cjew"]["value"] == 4, prefs["cjew"]
PY
echo "board driver: ok"
