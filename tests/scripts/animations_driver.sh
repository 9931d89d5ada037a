#!/usr/bin/env bash
# The animation setting through the headless driver, a fresh game for each value: with "off" a
# turn (a merge, then the monster's step) has settled 3 frames (50 ms) after the confirming tap,
# and the same placements give the same boards, slots, score and save under every value.
set -euo pipefail
game="$1"

python3 - "$game" <<'PY'
import json, subprocess, sys

game = sys.argv[1]
board = "0_0_0_0_0_0_0_2_0_0_0_0_0_2_0_0_0_0_0_0_0_1001_0_0_0_0_0_0_0_0_0_0_0_0_0_0_"

def play(setting):
    cmds = ["set firstPlay int 1", f"set animations int {setting}", f"set jewMap str {board}",
            "set cjew int 2", "set cpreview int 1", "scene level1", "frames 5"]
    # The second tap's press confirms; its release is one frame, two more make 50 ms.
    cmds += ["cell 3 1", "cell 3 1", "frames 2", "state", "frames 60", "state"]
    for x, y in [(0, 5), (5, 0), (4, 4)]:
        cmds += [f"cell {x} {y}", f"cell {x} {y}", "frames 60", "state"]
    cmds += ["prefs", "quit"]
    done = subprocess.run([game, "--headless", "--prefs", "", "--seed", "7"],
                          input="\n".join(cmds) + "\n", capture_output=True, text=True, check=True)
    answers = [json.loads(line) for line in done.stdout.splitlines()]
    assert all(a["ok"] for a in answers), [a for a in answers if not a["ok"]]
    states = [a for a in answers if "board" in a]
    stored = [a for a in answers if "prefs" in a][0]["prefs"]
    return states[0], [(s["board"], s["slots"], s["profile"]["cScore"]) for s in states[1:]], \
        {k: stored[k]["value"] for k in ("jewMap", "score", "cjew", "cpreview")}

games = {}
for setting, name in [(0, "normal"), (1, "fast"), (2, "off")]:
    early, turns, saved = play(setting)
    games[name] = (turns, saved)
    monster_moved = early["board"][3][3] != 1001
    if name == "off":
        assert monster_moved and early["board"][3][1] == 3, \
            "with animations off the turn has settled at 50 ms: %s" % early["board"]
    else:
        assert not monster_moved, "%s: the monster waits for its step" % name
for name in ("fast", "off"):
    assert games[name] == games["normal"], "%s plays another game:\n%s\n%s" % (
        name, games[name], games["normal"])
PY
echo "animations: ok"
