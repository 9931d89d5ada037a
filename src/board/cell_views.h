#pragma once
// CellViews: which view stands for the board piece on each cell. The board keeps it beside its
// grid, so "which piece is on this cell" never depends on view names: a selection view, an
// item's view or a lifted tile may carry a cell's name for a while, but only the piece the
// table holds is the cell's.

#include <array>
#include <optional>

#include "platform/view.h"
#include "rules/grid.h"

namespace gd {

class CellViews {
 public:
  ViewId at(Cell c) const { return inBoard(c) ? views_[c.x][c.y] : ViewId{}; }
  void put(Cell c, ViewId v) {
    if (inBoard(c)) views_[c.x][c.y] = v;
  }
  // Forgets the cell's piece and returns it.
  ViewId take(Cell c) {
    const ViewId v = at(c);
    put(c, {});
    return v;
  }
  void move(Cell from, Cell to) { put(to, take(from)); }
  std::optional<Cell> cellOf(ViewId v) const {
    if (!v) return std::nullopt;
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        if (views_[x][y] == v) return Cell{x, y};
    return std::nullopt;
  }
  void clear() { views_ = {}; }

 private:
  std::array<std::array<ViewId, kBoardSize>, kBoardSize> views_{};
};

}  // namespace gd
