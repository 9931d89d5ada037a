#!/usr/bin/env bash
# The save moved between two desktop saves through a save file: exported by one headless session,
# imported into a fresh one, the stored keys are the same byte for byte, by the driver's commands
# and by the command line's --export and --import --yes; a file that does not check out changes
# nothing. Paths are only paths: a name full of shell characters is a name.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

prefs() { printf 'prefs\nquit\n' | "$game" --headless --prefs "$1" 2>/dev/null | sed -n 1p; }

# A profile with some of everything: an endless game under way, a quest begun, coins, settings,
# the main menu's own keys.
printf '%s\n' "set firstPlay int 1" "scene level1" "cell 2 2" "cell 2 2" "cell 4 1" "cell 4 1" \
  "wait 1" "scene level3" "cell 0 0" "cell 0 0" "wait 1" "scene MainMenu" "set coin str 4321" \
  "export $dir/a.json" "quit" | "$game" --headless --prefs "$dir/a/prefs.sqlite3" --seed 9 \
  2>/dev/null >"$dir/export.out"
exported=$(prefs "$dir/a/prefs.sqlite3")

out=$(printf '%s\n' "import $dir/a.json" "prefs" "import $dir/a.json yes" "prefs" "state" "quit" |
  "$game" --headless --prefs "$dir/b/prefs.sqlite3" 2>/dev/null)
python3 - "$(cat "$dir/export.out")" "$out" "$exported" "$(prefs "$dir/b/prefs.sqlite3")" <<'PY'
import json, sys
export = json.loads(sys.argv[1].splitlines()[-2])
check, before, replace, after, state, quit = [json.loads(l) for l in sys.argv[2].splitlines()]
exported, reopened = json.loads(sys.argv[3]), json.loads(sys.argv[4])
assert export["ok"] and export["summary"]["coins"] == 4321, export
assert export["summary"]["inProgress"]["endless"], export
assert export["summary"]["inProgress"]["quests"] == [3], export
assert check["ok"] and check["replaced"] is False and check["summary"] == export["summary"], check
assert "coin" not in before["prefs"], "checking a file changes nothing"
assert replace["ok"] and replace["replaced"] and replace["keptAs"].endswith("-replaced.json"), replace
assert after["prefs"] == exported["prefs"], (after, exported)
assert reopened["prefs"] == exported["prefs"], "the replaced save is on disk"
assert state["scene"] == "MainMenu" and state["profile"]["cCoin"] == 4321, state
PY
ls "$dir/b" | grep -q -- '-replaced.json$' || { echo "no copy of the replaced save"; exit 1; }

# The command line, through a path that a shell would take apart.
odd="$dir/it's \$(touch gotcha); rm -rf b.json"
"$game" --prefs "$dir/a/prefs.sqlite3" --export "$odd" >"$dir/cli.out" 2>/dev/null
grep -q "^Exported to $dir/it's" "$dir/cli.out"
"$game" --prefs "$dir/c/prefs.sqlite3" --import "$odd" --yes >"$dir/cli.out" 2>/dev/null
grep -q "Your save was replaced" "$dir/cli.out"
[[ "$(prefs "$dir/c/prefs.sqlite3")" == "$exported" ]] || { echo "--import --yes differs"; exit 1; }
[[ ! -e gotcha && ! -e "$dir/gotcha" ]] || { echo "a path ran as a command"; exit 1; }

# A damaged file is refused by both, and the save stays as it was.
sed 's/4321/4322/' "$dir/a.json" >"$dir/bad.json"
if "$game" --prefs "$dir/c/prefs.sqlite3" --import "$dir/bad.json" --yes 2>"$dir/cli.err"; then
  echo "a damaged file was imported"
  exit 1
fi
grep -q "checksum" "$dir/cli.err"
out=$(printf 'import %s yes\n' "$dir/bad.json" | "$game" --headless --prefs "$dir/c/prefs.sqlite3" \
  2>/dev/null | sed -n 1p)
python3 - "$out" <<'PY'
import json, sys
answer = json.loads(sys.argv[1])
assert answer["ok"] is False and "checksum" in answer["error"], answer
PY
[[ "$(prefs "$dir/c/prefs.sqlite3")" == "$exported" ]] || { echo "a refused file changed the save"; exit 1; }
echo "save transfer: ok"
