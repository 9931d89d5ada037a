#!/usr/bin/env bash
# The headless driver's protocol: answers, bad commands, the store surviving between runs.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf 'set coin str 123\nquit\n' | "$game" --headless --prefs "$dir/p.db" 2>/dev/null >/dev/null
out=$(printf 'prefs\nquit\n' | "$game" --headless --prefs "$dir/p.db" 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
lines = sys.argv[1].splitlines()
prefs = json.loads(lines[0])
assert prefs["ok"] and prefs["prefs"]["coin"] == {"kind": "str", "value": "123"}, prefs
assert json.loads(lines[1]) == {"ok": True}
PY

# Every line gets exactly one JSON answer, and bad commands do not stop the driver.
out=$(printf 'bogus\nframes x\nset k int notanumber\ntap 1\nscene NoSuchScene\nstate\n' |
  "$game" --headless --prefs "" --seed 5 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
answers = [json.loads(l) for l in sys.argv[1].splitlines()]
assert len(answers) == 6, answers
assert all(a["ok"] is False and a["error"] for a in answers[:5]), answers
assert answers[5]["ok"] and "profile" in answers[5]
PY

# The offline providers take scripted answers; a wrong one is refused.
out=$(printf 'sandbox purchase twice\nsandbox video finish\nsandbox signin hold\nsandbox owned pf2kcoins\nsandbox purchase maybe\nsandbox owned nothing\n' |
  "$game" --headless --prefs "" --seed 5 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
answers = [json.loads(l) for l in sys.argv[1].splitlines()]
assert [a["ok"] for a in answers] == [True, True, True, True, False, False], answers
PY

# The same seed and the same commands give the same session, answer for answer.
session='set firstPlay int 1\nscene level1\ncell 2 2\ncell 2 2\ncell 4 1\ncell 4 1\nwait 1\nstate\nprefs\n'
one=$(printf "$session" | "$game" --headless --prefs "" --seed 11 2>/dev/null)
two=$(printf "$session" | "$game" --headless --prefs "" --seed 11 2>/dev/null)
[[ "$one" == "$two" ]] || { echo "two sessions with one seed differ"; exit 1; }
python3 - "$one" <<'PY'
import json, sys
state = json.loads(sys.argv[1].splitlines()[-2])
assert state["scene"] == "level1" and len(state["board"]) == 6, state
PY

# Points out of range are refused, not converted; the answer carries the saving notice.
out=$(printf 'set firstPlay int 1\nscene level1\ncell 2 3555555555555\ntap 1e30 0\ncell -2147483649 0\nstate\n' |
  "$game" --headless --prefs "" --seed 5 2>/dev/null)
python3 - "$out" <<'PY'
import json, sys
answers = [json.loads(l) for l in sys.argv[1].splitlines()]
assert [a["ok"] for a in answers] == [True, True, False, False, False, True], answers
assert answers[5]["notice"] == "", answers[5]
PY

# Stored text quoted in the log has its control characters escaped.
printf 'set coin str \033[31mred\007\nquit\n' | "$game" --headless --prefs "$dir/p.db" 2>/dev/null >/dev/null
log=$(printf 'scene level1\nquit\n' | "$game" --headless --prefs "$dir/p.db" 2>&1 >/dev/null)
[[ "$log" == *'\x1b[31mred\x07'* ]] || { echo "stored text not escaped in: $log"; exit 1; }
[[ "$log" != *$'\033'* ]] || { echo "a raw escape reached the log"; exit 1; }

# A bad option, or an option where a value belongs, is refused with exit code 2 (and no file
# named after the option).
for args in "--no-such-option" "--prefs --headless" "--scene --seed 3"; do
  set +e
  (cd "$dir" && "$game" $args </dev/null >/dev/null 2>&1)
  code=$?
  set -e
  [[ $code -eq 2 ]] || { echo "$args gave exit code $code"; exit 1; }
done
[[ ! -e "$dir/--headless" ]] || { echo "a file named --headless was made"; exit 1; }
echo "driver basics: ok"
