#pragma once
// The edge pattern of the board (`refreshEage`): which edge pieces stand on which open cells.

#include <vector>

#include "rules/grid.h"

namespace gd {

struct EdgePiece {
  int type = 0;      // template "g" + type + "_" + mapType
  Cell cell;         // drawn at the centre of this cell
  int rotation = 0;  // degrees about the screen axis
  friend bool operator==(const EdgePiece&, const EdgePiece&) = default;
};

// For each cell in the order i = 0..35 (x = i / 6, y = i % 6) that is empty or holds a code
// above 1000: its side piece (if any), then its inner corners up-left, up-right, down-left,
// down-right. A side is closed when it is the board's border or its neighbour holds 1..999.
std::vector<EdgePiece> edgePieces(const Grid& grid);

}  // namespace gd
