#!/usr/bin/env bash
# The way in through the screens, tapped as a player would. A first run: the voiced comic, which
# a tap skips from its first frame, the loading screen for one frame, the main menu, the level
# menu and the game scene, with the music of each step. Then a returning player: the next run
# opens on the main menu (the tutorial set aside, so that the first run saves a game), and one tap on Continue leads to a board that takes a placement well
# within two seconds of the first picture.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

out=$(printf '%s\n' \
  'state' 'views Skipbtn' 'press Maskbtn' 'state' \
  'frames 1' 'state' 'frames 1' 'state' 'frames 1' 'state' \
  'control loadLevelMenu' 'wait 0.9' 'state' 'wait 0.2' 'state' 'set firstPlay int 1' \
  'control continueLevel01' 'wait 1.05' 'state' 'wait 0.9' 'state' 'wait 0.1' 'state' \
  'views mask' 'cell 0 0' 'cell 0 0' 'frames 30' 'quit' |
  "$game" --headless --prefs "$dir/prefs.db" --seed 11 2>/dev/null)

python3 - "$out" <<'PY'
import json, sys
a = [json.loads(l) for l in sys.argv[1].splitlines()]
assert all(x["ok"] for x in a), [x for x in a if not x["ok"]]
comic, skip, skipped, loading, menu = a[0], a[1], a[5], a[7], a[9]
fading, level_menu, continuing, still, game, mask = a[12], a[14], a[18], a[20], a[22], a[23]

def shown(views, name):
    return any(v["name"] == name and v["active"] for v in views["views"])

assert comic["scene"] == "Comic" and comic["frame"] == 1, comic
assert "comic_voice" in comic["sounds"], "the comic is voiced: " + str(comic["sounds"])
assert shown(skip, "Skipbtn"), "the skip button is there from the first frame"
assert skipped["scene"] == "Loading", skipped["scene"]
assert loading["scene"] == "startscene", "the loading screen stays one frame: " + loading["scene"]
assert menu["scene"] == "MainMenu", menu["scene"]
assert "bg_music" in menu["sounds"], menu["sounds"]
assert menu["profile"]["isSoundOn"] == 0 and menu["profile"]["isSfxOn"] == 0
assert fading["scene"] == "MainMenu", "the main menu fades for a second"
assert level_menu["scene"] == "LevelMenu", level_menu["scene"]
assert "click" in fading["sounds"] + level_menu["sounds"]
assert "bg_music" not in level_menu["sounds"], "the menu music goes on without a restart"
assert continuing["scene"] == "LevelMenu" and "bg_music2" in continuing["sounds"], continuing
assert continuing["profile"]["mapType"] == 1 and continuing["profile"]["cLevel"] == 0
assert still["scene"] == "LevelMenu", "the second fade takes another second"
assert game["scene"] == "level1", game["scene"]
assert "bgmusic" in game["sounds"], game["sounds"]
assert shown(mask, "mask"), "the game fades in from black"
PY

# The returning player: every frame until the menu, one tap on Continue, then a placement tried
# on an empty cell each frame until the board takes it.
PYTHONPATH="$(dirname "$0")" python3 - "$game" "$dir/prefs.db" <<'PY'
import sys
from driver_session import DriverSession

driver = DriverSession(sys.argv[1], sys.argv[2], 11)
ask = driver.ask

first = ask("state")
assert first["scene"] == "Comic" and not any(v["active"] for v in ask("views comic_")["views"]), \
    "a returning player sees none of the comic"
assert "comic_voice" not in first["sounds"], first["sounds"]
while ask("state")["scene"] != "MainMenu":
    assert ask("state")["frame"] < 10, "the main menu opens at once"
    ask("frames 1")
menu = ask("views btnContinue")["views"]
assert menu and menu[0]["active"], "Continue waits on the menu a returning player opens on"
ask("press btnContinue")
taps = 1
while True:
    s = ask("state")
    assert s["frame"] <= 120, "the board takes taps within two seconds: frame %d" % s["frame"]
    if s["scene"] == "level1":
        x, y = next((x, y) for x in range(6) for y in range(6) if s["board"][x][y] == 0)
        ask(f"cell {x} {y}")
        ask(f"cell {x} {y}")
        if ask("state")["board"][x][y] != 0:
            break
    ask("frames 1")
print(f"returning player: {taps} tap, board playable by frame {s['frame']} "
      f"({s['frame'] / 60:.2f} s of game time after the first picture)")
driver.quit()
PY
echo "screens start-up: ok"
