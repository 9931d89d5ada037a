#!/usr/bin/env bash
# Regenerates the game's screenshots under docs/ with the window's offscreen picture:
#   app/desktop/screenshots.sh path/to/glimmerdeep [docs dir]
set -euo pipefail
game="$1"
out="${2:-$(cd "$(dirname "$0")/../.." && pwd)/docs}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
mkdir -p "$out"

# Boards are 36 codes, column 0 from the top row down, then column 1, and so on.
cat >"$dir/fresh.txt" <<'SCRIPT'
set firstPlay int 1
scene level1
SCRIPT

# Numbers, monsters (1001), relics (200-202), an item of each kind in stock, tiles on hold.
cat >"$dir/busy.txt" <<'SCRIPT'
set firstPlay int 1
set jewMap str 1_2_0_1001_3_200_4_0_5_2_0_201_0_6_1001_0_7_0_8_0_3_202_0_1_2_1001_0_4_9_0_0_10_1_0_5_3_
set cjew int 6
set cpreview int 2
set ready1 int 4
set ready2 int 101
set nAllFit int 1
set nBomb int 1
set nShove int 1
set score str 18420
set bestScore str 25160
set coin str 1250
scene level1
cell 2 3
cell 2 3
SCRIPT

# One empty cell left, and no group to make there: the next placement ends the game.
cat >"$dir/scoreboard.txt" <<'SCRIPT'
set firstPlay int 1
set jewMap str 1_2_3_4_5_6_2_3_4_5_6_7_3_4_5_6_7_8_4_5_6_7_8_9_5_6_7_8_9_1_6_7_8_9_1_0_
set cjew int 4
set cpreview int 2
set score str 9600
set bestScore str 12800
scene level1
cell 5 5
cell 5 5
frames 240
SCRIPT

for name in fresh busy scoreboard; do
  "$game" --prefs "" --seed 3 --script "$dir/$name.txt" --screenshot "$out/screenshot-$name.png" \
    --frames 120
done
echo "screenshots written to $out"
