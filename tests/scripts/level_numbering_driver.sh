#!/usr/bin/env bash
# A save of the quests' earlier order, through the headless driver: the next start finds its
# stars, scores, quest in progress and open levels at the quests' new numbers, and the start
# after that changes nothing.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf '%s\n' 'set levelPassed int 7' 'set levelStar_2 int 2' 'set levelScore_2 int 1500' \
  'set levelStar_6 int 1' 'set quest8_jewMap str 1_0_2_' 'quit' |
  "$game" --headless --prefs "$dir/p.db" >/dev/null 2>&1
first=$(printf 'prefs\nquit\n' | "$game" --headless --prefs "$dir/p.db" 2>/dev/null)
second=$(printf 'prefs\nquit\n' | "$game" --headless --prefs "$dir/p.db" 2>/dev/null)
python3 - "$first" "$second" <<'PY'
import json, sys
first = json.loads(sys.argv[1].splitlines()[0])["prefs"]
second = json.loads(sys.argv[2].splitlines()[0])["prefs"]
value = lambda prefs, key: prefs[key]["value"] if key in prefs else None
assert value(first, "levelStar_4") == 2, first       # old level 3 is level 5
assert value(first, "levelScore_4") == 1500, first
assert value(first, "levelStar_12") == 1, first      # old level 7 is level 13
assert value(first, "quest11_jewMap") == "1_0_2_", first  # old level 8 is level 11
assert value(first, "levelStar_2") is None and value(first, "quest8_jewMap") is None, first
assert value(first, "levelPassed") == 12, first
assert value(first, "levelNumbering") == 2, first
assert second == first, (first, second)
PY
echo "level numbering driver: ok"
