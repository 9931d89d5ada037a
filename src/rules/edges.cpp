#include "rules/edges.h"

#include <array>

namespace gd {

namespace {

struct SidePiece {
  int type;  // 0: no piece
  int rotation;
};

// By the pattern of closed sides, bits up, down, left, right from the highest.
constexpr std::array<SidePiece, 16> kSidePieces{{
    {0, 0},     // 0000
    {13, 180},  // 0001
    {13, 0},    // 0010
    {11, 0},    // 0011
    {16, -90},  // 0100
    {2, -90},   // 0101
    {5, 0},     // 0110
    {6, 90},    // 0111
    {13, -90},  // 1000
    {2, 0},     // 1001
    {7, 0},     // 1010
    {6, -90},   // 1011
    {14, 0},    // 1100
    {1, 0},     // 1101
    {6, 0},     // 1110
    {3, 0},     // 1111
}};

bool tileAt(const Grid& grid, int x, int y) {
  return inBoard(x, y) && isTile(grid[x][y]);
}

// The border counts as closed.
bool closed(const Grid& grid, int x, int y) {
  return !inBoard(x, y) || isTile(grid[x][y]);
}

}  // namespace

std::vector<EdgePiece> edgePieces(const Grid& grid) {
  std::vector<EdgePiece> pieces;
  pieces.reserve(2 * kCellCount);
  for (int i = 0; i < kCellCount; ++i) {
    const int x = i / kBoardSize;
    const int y = i % kBoardSize;
    const int32_t code = grid[x][y];
    if (code != kEmpty && code <= 1000) continue;

    const bool up = closed(grid, x, y - 1);
    const bool down = closed(grid, x, y + 1);
    const bool left = closed(grid, x - 1, y);
    const bool right = closed(grid, x + 1, y);
    const SidePiece side = kSidePieces[(up << 3) | (down << 2) | (left << 1) | right];
    if (side.type != 0) pieces.push_back({side.type, {x, y}, side.rotation});

    // An open corner whose diagonal holds a tile; open sides already lie inside the board.
    if (!up && !left && tileAt(grid, x - 1, y - 1)) pieces.push_back({111, {x, y}, 0});
    if (!up && !right && tileAt(grid, x + 1, y - 1)) pieces.push_back({112, {x, y}, 0});
    if (!down && !left && tileAt(grid, x - 1, y + 1)) pieces.push_back({111, {x, y}, 90});
    if (!down && !right && tileAt(grid, x + 1, y + 1)) pieces.push_back({112, {x, y}, -90});
  }
  return pieces;
}

}  // namespace gd
