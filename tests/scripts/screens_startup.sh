#!/usr/bin/env bash
# A fresh start through the screens: the comic's skip controls (tapped as a player would), the
# loading screen, the main menu, the level menu and the game scene, with the music of each step.
set -euo pipefail
game="$1"

out=$(printf '%s\n' \
  'press Maskbtn' 'views Skipbtn' \
  'wait 2.1' 'press Maskbtn' 'views Skipbtn' \
  'press Skipbtn' 'frames 1' 'state' \
  'wait 5.9' 'state' 'wait 0.2' 'frames 1' 'state' \
  'control loadLevelMenu' 'wait 0.9' 'state' 'wait 0.2' 'state' \
  'control continueLevel01' 'wait 1.05' 'state' 'wait 0.9' 'state' 'wait 0.1' 'state' \
  'views mask' 'quit' |
  "$game" --headless --prefs "" --seed 11 2>/dev/null)

python3 - "$out" <<'PY'
import json, sys
a = [json.loads(l) for l in sys.argv[1].splitlines()]
assert all(x["ok"] for x in a), [x for x in a if not x["ok"]]
early, skip, skipped, loading, menu = a[1], a[4], a[7], a[9], a[12]
fading, level_menu, continuing, still, game, mask = a[15], a[17], a[20], a[22], a[24], a[25]

def shown(views, name):
    return any(v["name"] == name and v["active"] for v in views["views"])

assert not shown(early, "Skipbtn"), "no skip button in the first two seconds"
assert shown(skip, "Skipbtn"), "a tap on the mask shows the skip button"
assert skipped["scene"] == "Loading", skipped["scene"]
assert loading["scene"] == "Loading", "the loading screen stays six seconds"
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
echo "screens start-up: ok"
