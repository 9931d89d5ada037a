#!/usr/bin/env bash
# The scripted first game, played through the headless driver on a fresh store: each step takes
# only the cell the pointer shows, the four placements give the taught results, nothing but
# "firstPlay" and "gameStep" (beside the first run's "introSeen" and "animations") is stored
# meanwhile, and the end opens a normal first game.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

PYTHONPATH="$(dirname "$0")" python3 - "$game" "$dir/prefs.db" <<'PY'
import json, subprocess, sys
from driver_session import DriverSession

game, prefs_path = sys.argv[1], sys.argv[2]
driver = DriverSession(game, prefs_path, 11)
ask = driver.ask

def state():
    return ask("state")

def stored():
    return ask("prefs")["prefs"]

def views(prefix):
    return ask("views " + prefix)["views"]

def cell(x, y, settle=30):
    ask(f"cell {x} {y}")
    ask(f"frames {settle}")
    return state()

def board_of(s):
    return s["board"]

def text():
    return [v["text"] for v in views("tutorContext")][0]

ask("scene level1")
ask("frames 2")
s = state()
assert s["profile"]["isTutorial"] is True, s["profile"]
assert s["tutorStep"] == 1
b = board_of(s)
expected = [[0] * 6 for _ in range(6)]
expected[0][4] = expected[0][5] = 1
expected[2][4] = 2
expected[4][4] = expected[4][5] = 3
expected[5][3] = 2
assert b == expected, b
assert s["slots"] == {"cJewNo": 1, "cPreviewNo": 2, "ready1No": 0, "ready2No": 0}, s["slots"]
assert text() == "WELCOME TO THE\nGLIMMERDEEP !", text()
# The driver opened on the comic, which remembers it was seen; the first run chose the animations.
assert set(stored()) == {"firstPlay", "introSeen", "animations"}, stored()
hand = views("hand")[0]
assert hand["active"], hand

# The side slots and the items do not react while the script runs.
ask("press ready1")
ask("press bomb")
ask("frames 5")
s = state()
assert s["slots"]["ready1No"] == 0 and s["slots"]["cJewNo"] == 1, s["slots"]
assert s["profile"]["isLock"] == 0 and s["profile"]["cBuyItem"] == "", s["profile"]

def refused_everywhere_but(x, y):
    before = state()
    for cx, cy in [(0, 0), (3, 2), (x - 1 if x else x + 1, y), (x, y - 1)]:
        if (cx, cy) == (x, y):
            continue
        after = cell(cx, cy, settle=1)
        assert after["tutorStep"] == before["tutorStep"], (cx, cy, after["tutorStep"])
        assert after["board"] == before["board"], (cx, cy)
        assert after["cBlock"] == before["cBlock"], (cx, cy, after["cBlock"])

texts = {
    2: "IN THIS CAVE YOU MUST PUT SIMILAR NUMBERS TOGETHER !",
    3: "AND GET TO THE NEW NUMBERS !",
    4: "BY EARNIN MORE SCORES\nYOU CAN FIND AND UNLOCK\nTHE 9 HIDDEN DIAMONDS !",
    5: "NOW TRY ON THE NEXT NUMBER ...",
    6: "NOW TRY ON THE NEXT NUMBER ...",
    7: "NOW TRY ON THE NEXT NUMBER ...",
    8: "NOW TRY ON THE NEXT NUMBER ...",
    9: "THAT'S ALL ! GOOD LUCK !",
}

def near(a, b):
    return abs(a - b) < 1e-3

def hand_on(x, y):
    board_y = views("gridbg")[0]["y"]
    h = views("hand")[0]
    return near(h["x"], 0.64 * x - 1.6) and near(h["y"], board_y + 2.24 - 0.64 * y)

def take(step, x, y):
    refused_everywhere_but(x, y)
    s = cell(x, y)
    assert s["tutorStep"] == step + 1, (step, s["tutorStep"])
    assert text() == texts[step + 1], (step, text())
    return s

# Step 1 and 2: the 1 on (1, 5) joins the two 1s of column 0 and becomes a 2.
s = take(1, 1, 5)
assert s["cBlock"] == "1_5" and hand_on(1, 5)
s = take(2, 1, 5)
b = board_of(s)
assert b[1][5] == 2 and b[0][4] == 0 and b[0][5] == 0, b
assert hand_on(2, 5)
assert s["slots"]["cJewNo"] == 2 and s["slots"]["cPreviewNo"] == 2, s["slots"]

# Step 3 and 4: the 2 on (2, 5) joins that 2 and the 2 on (2, 4): a 3.
take(3, 2, 5)
s = take(4, 2, 5)
b = board_of(s)
assert b[2][5] == 3 and b[1][5] == 0 and b[2][4] == 0, b
assert hand_on(5, 4)

# Step 5 and 6: the 2 on (5, 4) meets only the 2 on (5, 3) and stays.
take(5, 5, 4)
s = take(6, 5, 4)
b = board_of(s)
assert b[5][4] == 2 and b[5][3] == 2, b
assert hand_on(5, 5)

# Step 7 and 8: the 2 on (5, 5) makes three 2s, a 3, which with the 3s of column 4 makes a 4.
take(7, 5, 5)
s = take(8, 5, 5)
b = board_of(s)
assert b[5][5] == 4, b
assert b[5][3] == b[5][4] == b[4][4] == b[4][5] == 0, b
assert views("hand")[0]["x"] > 50  # parked far right of the board
assert s["slots"]["cJewNo"] == 2 and s["slots"]["cPreviewNo"] == 2, s["slots"]

# Nothing but the start flag and the one non-combining placement was stored.
p = stored()
assert set(p) == {"firstPlay", "gameStep", "introSeen", "animations"}, p
assert p["firstPlay"] == {"kind": "int", "value": 1}, p
assert p["gameStep"]["value"] == "1", p

# Step 9: any cell ends the script; the reload opens the first game on the board the script
# built, its points included.
built = b
points = s["profile"]["cScore"]
assert points > 0, s["profile"]
ask("cell 0 0")
ask("frames 3")
s = state()
assert s["profile"]["isTutorial"] is False, s["profile"]
assert s["tutorStep"] == 1
assert s["profile"]["cCoin"] == 300 and s["profile"]["cScore"] == points, s["profile"]
assert board_of(s) == built, (board_of(s), built)
assert not views("hand")[0]["active"]
p = stored()
assert p["coin"]["value"] == "300" and p["score"]["value"] == str(points), p

# Quitting and coming back opens a normal game, not the script.
driver.quit()
again = subprocess.run([game, "--headless", "--prefs", prefs_path, "--seed", "11"],
                       input="scene level1\nstate\n", capture_output=True, text=True)
answers = [json.loads(l) for l in again.stdout.splitlines()]
assert answers[1]["profile"]["isTutorial"] is False, answers[1]["profile"]
assert answers[1]["board"] == s["board"], (answers[1]["board"], s["board"])
print("tutorial through the driver: ok")
PY
