#pragma once
// The sentence a screen reader says after a turn, made from the turn's plain values:
//
//   turnSentence({.placed = 3, .column = 3, .row = 1, .mergedInto = 4, .score = 1200})
//     == "Placed 3 on row 2, column 4: merged into 4, score 1,200"
//
// Rows and columns are counted from 1, as people count them (the board's own x and y from 0).

#include <cstdint>
#include <string>

namespace gd {

struct TurnSummary {
  int32_t placed = 0;      // the code of the stone placed (a number, an All Match, a relic)
  int column = 0;          // x, 0 to 5 from the left
  int row = 0;             // y, 0 to 5 from the top
  int32_t mergedInto = 0;  // the code the placement climbed to; 0 when nothing merged
  int trapped = 0;         // monsters turned into relics by the turn
  int64_t score = 0;       // the score after the turn
  bool gameOver = false;   // the turn filled the board without a merge
};

// How a stone is called aloud: "3", "All Match", "relic 2", "monster".
std::string stoneName(int32_t code);

std::string turnSentence(const TurnSummary& turn);

}  // namespace gd
