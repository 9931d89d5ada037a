#!/usr/bin/env bash
# The window's picture of the game scene, drawn with SDL's offscreen driver and the software
# renderer: the board is drawn, a tile placed by two taps shows at its cell in its colour, and
# a label's text is drawn. The headless driver, fed the same commands, says where things are.
set -euo pipefail
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
source_dir="${GD_SOURCE_DIR:-$here/../..}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
# A cache of its own: what another run left in the art cache never reaches these pictures.
export XDG_CACHE_HOME="$dir/cache"

probe=$("$game" --prefs "" --screenshot "$dir/probe.png" --frames 1 2>&1 || true)
if grep -q "has no window" <<<"$probe"; then
  echo "this build has no window: nothing to check"
  exit 0
fi

# A known board: a 3 at cell (4, 0), the current tile a 3, the first-game tutorial done.
board=0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_3_0_0_0_0_0_0_0_0_0_0_0_
cat >"$dir/fresh.txt" <<SCRIPT
# a fresh board
set firstPlay int 1
set jewMap str $board
set cjew int 3
set cpreview int 1
scene level1
SCRIPT
cp "$dir/fresh.txt" "$dir/placed.txt"
printf 'cell 1 4\ncell 1 4\n' >>"$dir/placed.txt"

shot() {
  "$game" --prefs "" --seed 11 --script "$dir/$1.txt" --screenshot "$dir/$1.png" --frames 90 \
    2>"$dir/$1.log" || { cat "$dir/$1.log"; exit 1; }
}
shot fresh
shot placed

# Where the views are after the same commands (and the same 90 frames).
{ grep -v '^#' "$dir/placed.txt"; printf 'frames 90\nstate\nviews\n'; } |
  "$game" --headless --prefs "" --seed 11 2>/dev/null >"$dir/answers.txt"
python3 - "$dir/answers.txt" "$dir/views.json" <<'PY'
import json, sys
answers = [json.loads(l) for l in open(sys.argv[1])]
assert all(a["ok"] for a in answers), [a for a in answers if not a["ok"]]
state = answers[-2]
assert state["board"][1][4] == 3 and state["board"][4][0] == 3, state["board"]
json.dump(answers[-1], open(sys.argv[2], "w"))
PY

python3 "$here/window_pixels.py" "$dir/fresh.png" "$dir/placed.png" "$dir/views.json" \
  "$source_dir/assets/scenes/level1.json" "$source_dir/assets" 1 4 4 0 scoreTxtTitle

# A script line that fails stops the window with a message naming the line.
printf 'scene level1\nbogus command\n' >"$dir/bad.txt"
set +e
"$game" --prefs "" --script "$dir/bad.txt" --screenshot "$dir/bad.png" --frames 1 2>"$dir/bad.log"
code=$?
set -e
[ "$code" -ne 0 ] && grep -q "bad.txt:2: bogus command" "$dir/bad.log" && [ ! -e "$dir/bad.png" ] ||
  { echo "a failing script line was not reported (exit $code)"; cat "$dir/bad.log"; exit 1; }

# An unknown scene is refused with exit code 2, as in the headless driver.
set +e
"$game" --prefs "" --scene NoSuchScene --screenshot "$dir/none.png" --frames 1 2>/dev/null
code=$?
set -e
[ "$code" -eq 2 ] || { echo "unknown scene: exit $code, expected 2"; exit 1; }
echo "window screenshot checks passed"
