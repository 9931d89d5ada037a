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
# board NAME writes the script NAME.txt from standard input, after the lines every board shares:
# a game past its first, in the art set a player sees (the level menu stores mapType 1 on every
# way into a game).
board() {
  {
    printf 'set firstPlay int 1\nset mapType int 1\n'
    cat
  } >"$dir/$1.txt"
}

board fresh <<'SCRIPT'
scene level1
SCRIPT

# Numbers, monsters (1001), relics (200-202), an item of each kind in stock, tiles on hold.
board busy <<'SCRIPT'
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
board scoreboard <<'SCRIPT'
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

# A merge in the right column, taken while its pop-up floats above the new tile.
board merge <<'SCRIPT'
set jewMap str 2_0_0_0_0_1_0_6_0_0_0_2_0_0_0_0_4_0_0_0_0_5_0_0_0_0_3_0_0_0_0_3_0_0_0_0_
set cjew int 3
set cpreview int 2
set score str 1200
set coin str 450
scene level1
frames 30
cell 5 2
cell 5 2
SCRIPT

# A ten collected, taken while its coins fly to the counter.
board collect <<'SCRIPT'
set jewMap str 0_0_0_0_0_1_0_6_0_0_0_0_0_0_0_10_0_0_0_0_0_5_0_0_0_0_0_0_202_0_0_0_0_0_0_2_
set cjew int 2
set cpreview int 1
set coin str 450
scene level1
frames 30
cell 2 3
SCRIPT

# The input test screen with a few keys and game pad buttons held.
cat >"$dir/input-test.txt" <<'SCRIPT'
scene InputTest
hold left shift
hold up arrow
hold joystick button 0
hold joystick button 3
hold return
SCRIPT
"$game" --prefs "" --seed 3 --script "$dir/input-test.txt" --screenshot "$out/screen-input-test.png" \
  --frames 3

"$game" --prefs "" --seed 3 --script "$dir/merge.txt" --screenshot "$out/screenshot-merge.png" \
  --frames 14
"$game" --prefs "" --seed 3 --script "$dir/collect.txt" --screenshot "$out/screenshot-collect.png" \
  --frames 16

# On a phone's page: a bomb in hand with two more in stock, and a monster the shove lifted into
# NOW, as tall as a stone's digit.
board item-stock-phone <<'SCRIPT'
set jewMap str 1_2_0_1001_3_200_4_0_5_2_0_201_0_6_1001_0_7_0_8_0_3_202_0_1_2_1001_0_4_9_0_0_10_1_0_5_3_
set cjew int 6
set cpreview int 2
set ready1 int 4
set nBomb int 3
set nShove int 1
set coin str 1250
scene level1
frames 30
press bomb
SCRIPT
board lifted-monster-phone <<'SCRIPT'
set jewMap str 1_2_0_1001_3_200_4_0_5_2_0_201_0_6_1001_0_7_0_8_0_3_202_0_1_2_1001_0_4_9_0_0_10_1_0_5_3_
set cjew int 103
set cpreview int 2
set ready1 int 4
set ready2 int 201
set nBomb int 2
set coin str 1250
scene level1
frames 30
cell 0 3
cell 0 3
SCRIPT
for name in item-stock-phone lifted-monster-phone; do
  "$game" --prefs "" --seed 3 --window 390x844 --script "$dir/$name.txt" \
    --screenshot "$out/screen-$name.png" --frames 60
done

for name in fresh busy scoreboard; do
  "$game" --prefs "" --seed 3 --script "$dir/$name.txt" --screenshot "$out/screenshot-$name.png" \
    --frames 120
done
# Each screen and panel: screen-NAME.png from the lines after the name, over a game in progress.
shot() {
  local name="$1"
  shift
  {
    printf 'set coin str 1250\n'
    printf 'set jewMap str 1_2_0_0_3_0_4_0_5_2_0_0_0_6_0_0_7_0_0_0_3_0_0_1_2_0_0_4_0_0_0_0_1_0_5_3_\n'
    printf '%s\n' "$@"
  } | board "$name"
  "$game" --prefs "" --seed 3 --script "$dir/$name.txt" --screenshot "$out/screen-$name.png" \
    --frames 90
}
# The comic plays on a first run only: no saved game, not seen. The loading screen stands for
# one frame.
shot comic "del jewMap" "del introSeen" "scene Comic"
"$game" --prefs "" --seed 3 --scene Loading --screenshot "$out/screen-loading.png" --frames 1
shot main-menu "scene MainMenu"
shot quit "scene MainMenu" "frames 90" "control btnQuit"
shot level-menu "scene LevelMenu"
shot level-picker "set levelPassed int 4" "set levelStar_1 int 3" "set levelStar_2 int 2" \
  "set levelStar_3 int 1" "scene LevelMenu"
shot quest-crown "scene level15"
shot quest-monsters "scene level18"
shot tips "scene GameTip"
shot settings "scene Setting"
shot store "scene store"
shot boards "scene Brindlemor"
shot pause "scene level1" "frames 90" "control btnPause"
shot new-game "scene level1" "frames 90" "control btnPause" "control btnNewGame"
shot help "scene level1" "frames 90" "control btnPause" "control tips"
shot item-shop "scene level1" "frames 90" "press bomb"
shot coin-shop "scene level1" "frames 90" "control btnMoneyBuy"
shot video "scene level1" "frames 90" "control ShowVideo"
shot diamonds "scene level1" "frames 90" "control ShowDiamondsPanel"
shot keyboard "scene level1" "frames 90" "key up" "key up" "key up" "key up" "key up" "key up" \
  "key up" "key right"
# The Save screen asking whether to replace the save with a file that holds some progress, at the
# window's size and on a phone; the save it would replace is a file, so a copy would be kept.
printf '%s\n' "set coin str 12840" "set bestScore str 48210" "set levelStar_1 int 3" \
  "set levelStar_2 int 2" "set levelStar_3 int 3" "set levelStar_4 int 1" "set jewMap str 1_2_3_" \
  "set quest6_jewMap str 1_2_" "set quest9_jewMap str 3_3_" "export $dir/save.json" "quit" |
  "$game" --headless --prefs "$dir/from.sqlite3" >/dev/null 2>&1
"$game" --prefs "$dir/to.sqlite3" --import "$dir/save.json" --screenshot "$out/screen-import.png" \
  --frames 90
"$game" --prefs "$dir/to.sqlite3" --import "$dir/save.json" --window 390x844 \
  --screenshot "$out/screen-import-phone.png" --frames 90
# The statistics over a history of finished games: endless games, quests won, and daily boards
# on each of the last six days and two before a day missed.
game_record() {
  printf '{"time":"%sT19:00:00Z","mode":"%s","level":%s,"result":"%s","seed":"1","score":%s,' "${@:1:5}"
  printf '"bestTile":%s,"placements":%s,"trapped":%s,"moves":"","crowns":%s,"seconds":%s}' "${@:6}"
}
today=$(date +%F)
history="$(game_record "$today" endless 0 over 48210 10 912 9 2 2460)"
for score in 16480 9120 31005 2270; do
  history+=",$(game_record "$today" endless 0 over "$score" 8 410 3 1 1210)"
done
for level in 2 3 4 5 6 7; do
  history+=",$(game_record "$today" quest "$level" won $((level * 1350)) 7 24 2 0 380)"
done
for ago in 8 7 5 4 3 2 1 0; do
  day=$(date -d "$today - $ago day" +%F)
  history+=",$(game_record "$day" daily "${day//-/}" over $((5000 + ago * 410)) 8 190 2 0 960)"
done
stats=("set history str [$history]" "set levelStar_1 int 3" "set levelStar_2 int 3"
  "set levelStar_3 int 2" "set levelStar_4 int 3" "set levelStar_5 int 1" "set levelStar_6 int 2"
  "scene Statistics")
shot statistics "${stats[@]}"
"$game" --prefs "" --seed 3 --script "$dir/statistics.txt" --window 390x844 \
  --screenshot "$out/screen-statistics-phone.png" --frames 90
echo "screenshots written to $out"
