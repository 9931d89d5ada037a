#pragma once
// The bare board: 6 columns of 6 tile codes, the meaning of each code, and cells.
// grid[x][y]: x is the column 0..5 from the left, y the row 0..5 from the top.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gd {

inline constexpr int kBoardSize = 6;
inline constexpr int kCellCount = kBoardSize * kBoardSize;

inline constexpr int32_t kMaxN = 10;  // the top number: tens never combine

using Grid = std::array<std::array<int32_t, kBoardSize>, kBoardSize>;

// Tile codes.
inline constexpr int32_t kEmpty = 0;
inline constexpr int32_t kWildcard = 101;
inline constexpr int32_t kBomb = 102;
inline constexpr int32_t kMover = 103;
inline constexpr int32_t kRelic1 = 200;
inline constexpr int32_t kRelic2 = 201;
inline constexpr int32_t kRelic3 = 202;
inline constexpr int32_t kMonster = 1001;  // the only monster code the game writes

// The bomb and the mover act on an occupied cell, never on an empty one.
constexpr bool actsOnOccupied(int32_t code) {
  return code == kBomb || code == kMover;
}

// Every code above 999 walks and traps like a monster.
constexpr bool isMonster(int32_t code) {
  return code > 999;
}
// A tile that combines or blocks: numbers, items and relics.
constexpr bool isTile(int32_t code) {
  return code >= 1 && code <= 999;
}

struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr bool inBoard(int x, int y) {
  return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}
constexpr bool inBoard(Cell c) {
  return inBoard(c.x, c.y);
}

inline int32_t at(const Grid& grid, Cell c) {
  return grid[c.x][c.y];
}
inline int32_t& at(Grid& grid, Cell c) {
  return grid[c.x][c.y];
}

// A code written in decimal digits only (no sign, no spaces) that fits an int32.
std::optional<int32_t> parseCode(std::string_view text);

int countMonsters(const Grid& grid);
// Every one of the 36 cells holds something.
bool isFull(const Grid& grid);

// A board written as its 6 rows, top row first, tokens separated by spaces. A token is a
// decimal code, or "." (empty), "W" (wildcard), "B" (bomb), "V" (mover), "R1" "R2" "R3"
// (relics), "M" (monster 1001). Example: {". . 3 . . .", "3 . . . . .", ...}.
// None when there are not exactly 6 rows of 6 readable tokens.
std::optional<Grid> gridFromRows(const std::array<std::string_view, kBoardSize>& rows);
// The same notation back, one row a line; numbers and other codes are written in decimal.
std::string formatRows(const Grid& grid);

}  // namespace gd
