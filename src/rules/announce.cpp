/*
 * Puts a turn into one sentence, built from left to right: the stone and its cell, what the turn
 * did, the score, and the game's end if it came.
 */
#include "rules/announce.h"

#include "rules/grid.h"
#include "rules/quest.h"

namespace gd {

std::string stoneName(int32_t code) {
  // Has to come before the switch, whose default would read a monster out as its number, such as
  // "1001".
  if (isMonster(code)) return "monster";
  switch (code) {
    case kWildcard:
      return "All Match";
    case kBomb:
      return "Bomb";
    case kMover:
      return "Shove";
    case kRelic1:
      return "relic 1";
    case kRelic2:
      return "relic 2";
    case kRelic3:
      return "relic 3";
    default:
      return std::to_string(code);
  }
}

std::string turnSentence(const TurnSummary& turn) {
  std::string s = "Placed " + stoneName(turn.placed) + " on row " + std::to_string(turn.row + 1) +
                  ", column " + std::to_string(turn.column + 1);
  // What the turn did follows a colon; a plain placement goes straight on to the score.
  std::string did;
  if (turn.mergedInto != 0) did = "merged into " + stoneName(turn.mergedInto);
  if (turn.trapped > 0) {
    if (!did.empty()) did += ", ";
    did +=
        std::to_string(turn.trapped) + (turn.trapped == 1 ? " monster" : " monsters") + " trapped";
  }
  // A merge into 4 that also traps two monsters gives ": merged into 4, 2 monsters trapped, ".
  s += did.empty() ? ", " : ": " + did + ", ";
  s += "score " + grouped(turn.score);
  if (turn.gameOver) s += ". Game over";
  return s;
}

}  // namespace gd
