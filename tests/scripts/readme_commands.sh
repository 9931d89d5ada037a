#!/usr/bin/env bash
# The README's table of driver commands is the driver's own `help`, row for row.
# With --write as the second argument it rewrites the README's table from `help` instead.
set -euo pipefail
game="$1"
readme="${GD_SOURCE_DIR:-$(dirname "$0")/../..}/README.md"
help=$(printf 'help\n' | "$game" --headless --prefs "" 2>/dev/null)
python3 - "$help" "$readme" "${2:-}" <<'PY'
import json, sys
answer, readme, mode = json.loads(sys.argv[1]), sys.argv[2], sys.argv[3]
assert answer["ok"], answer
rows = ["| command | effect |", "|---|---|"]
rows += [f"| `{c['usage'].replace('|', chr(92) + '|')}` | {c['help']} |" for c in answer["commands"]]
text = open(readme).read()
begin, end = "<!-- driver commands -->\n", "<!-- end of driver commands -->\n"
assert begin in text and end in text, "README has no driver command table"
head, _, tail = text.partition(begin)
old, _, tail = tail.partition(end)
if mode == "--write":
    open(readme, "w").write(head + begin + "\n".join(rows) + "\n" + end + tail)
elif old.splitlines() != rows:
    sys.exit("README's driver commands differ from `help`; rewrite them with\n"
             "  tests/scripts/readme_commands.sh GAME --write\n"
             "expected:\n" + "\n".join(rows))
PY
echo "readme commands: ok"
