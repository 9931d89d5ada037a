#pragma once
// The two art sets. Set 1 is a warm amber cave of rounded river stones; set 2 a cold
// blue-violet cave of cut crystals. The ten number colours of each set differ in hue AND in
// lightness, so they stay apart for players who confuse red and green.

#include "art/canvas.h"

namespace gd::art {

struct Theme {
  int set = 2;
  bool crystal = true;  // cut-gem shapes (set 2) instead of rounded stones (set 1)
  Rgba numbers[10];
  Rgba rockDark, rockMid, rockLight;  // the cave wall around the free cells
  Rgba groundTop, groundBottom;       // the board's floor
  Rgba plate;                         // the marker under a placed tile
  Rgba metal, metalDark;              // relics and trim
  Rgba monster, monsterDark;
  Rgba glow;
};

// The set every game is played in (the level menu stores it on every way into a game).
inline constexpr int kGameArtSet = 1;

// Set 1 or 2; anything else gives set 2, the game's default.
const Theme& theme(int set);

}  // namespace gd::art
