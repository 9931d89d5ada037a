#!/usr/bin/env bash
# The driver's device and automation commands: held keys and the scripted pad device reach the
# input test screen; automatic play runs the board and stops again.
set -euo pipefail
game="$1"

out=$(printf '%s\n' 'sandbox cover covered' 'sandbox rearpad 960x544' 'sandbox reartouch 480,136' \
  'scene InputTest' 'hold left shift' 'hold joystick button 0' 'views input' 'release all' \
  'views input' 'sandbox rearpad 12' 'sandbox cover maybe' 'hold' |
  "$game" --headless --prefs "" --seed 3 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
a = [json.loads(l) for l in sys.argv[1].splitlines()]
assert [x["ok"] for x in a] == [True] * 9 + [False] * 3, a
shown = lambda views: sorted(v["text"] for v in views if v["active"])
assert shown(a[6]["views"]) == sorted(["NAVIGATIONHIDDEN_YES", "left shift", "joystick button 0",
                                       "0", "Pad W: 960", "Pad H: 544", "0: 0.50, 0.25"]), a[6]
assert "left shift" not in shown(a[8]["views"]), a[8]
PY

# Automatic play places tiles without a tap; once off, the board stands still.
out=$(printf '%s\n' 'set firstPlay int 1' 'scene level1' 'auto on' 'wait 2' 'auto off' 'frames 2' \
  'state' 'wait 1' 'state' 'scene InputTest' 'auto on' 'auto maybe' |
  "$game" --headless --prefs "" --seed 3 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
a = [json.loads(l) for l in sys.argv[1].splitlines()]
assert all(x["ok"] for x in a[:10]), a
assert a[6]["profile"]["gameStep"] > 0, a[6]["profile"]
assert a[8]["profile"]["gameStep"] == a[6]["profile"]["gameStep"], (a[6]["profile"], a[8]["profile"])
assert not a[10]["ok"] and not a[11]["ok"], a[10:]
PY
echo "devtools driver: ok"
