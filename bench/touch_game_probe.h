#pragma once
// TouchGameProbe: the benchmarks' way to time the board controller's own steps one at a time
// (the preview search, the monster pass's drawing, the edge redraw), which players only reach
// inside a whole turn.

#include <vector>

#include "board/touch_game.h"
#include "rules/grid.h"
#include "rules/turn.h"

namespace gd {

class TouchGameProbe {
 public:
  static void checkCombine(TouchGame& board, int x, int y) {
    board.checkCombine(x, y, kPlacementCheck, true);
  }
  static void checkMonster(TouchGame& board, const std::vector<TrappedGroup>& trapped) {
    board.checkMonster(trapped);
  }
  static void refreshEage(TouchGame& board) { board.refreshEage(); }
  static void setCell(TouchGame& board, Cell cell, int32_t code) { at(board.mapData, cell) = code; }
};

}  // namespace gd
