#pragma once
// The names the board gives its views and selection: the game scene's assets and the
// automation address cells by them. They are names only: which piece stands on a cell is the
// cell table's business (board/cell_views.h), never read back from a name.

#include <string>

#include "rules/grid.h"

namespace gd {

// "x_y", the key of a chosen cell (`cBlock`).
inline std::string cellKey(Cell c) {
  return std::to_string(c.x) + "_" + std::to_string(c.y);
}
// "jew_x_y", the name of the tile view on a cell.
inline std::string tileViewName(Cell c) {
  return "jew_" + cellKey(c);
}
// "grid_x_y", the name of a cell's grid marker.
inline std::string gridMarkerName(Cell c) {
  return "grid_" + cellKey(c);
}

}  // namespace gd
