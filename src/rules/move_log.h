#pragma once
// The moves of a game as compact URL-safe text, one character a move: a tap on a board cell, a
// tap on one of the three tile slots, or an item taken in hand. Played again through the board
// from the game's seed (or the state it started from), they make the same game.
//
//   std::string log;
//   log += moveChar(Move::cell({2, 3}));
//   std::optional<std::vector<Move>> moves = readMoves(log);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/grid.h"

namespace gd {

struct Move {
  enum class Kind : uint8_t { Cell, Slot, Item };
  Kind kind = Kind::Cell;
  Cell cell;         // Cell: the cell tapped
  int32_t slot = 0;  // Slot: 0 the current tile, 1 and 2 the side slots
  int32_t item = 0;  // Item: the special tile put in hand (101, 102, 103)

  static Move onCell(Cell c) { return {Kind::Cell, c, 0, 0}; }
  static Move onSlot(int32_t s) { return {Kind::Slot, {}, s, 0}; }
  static Move inHand(int32_t code) { return {Kind::Item, {}, 0, code}; }
  friend bool operator==(const Move&, const Move&) = default;
};

// The character of a move; '\0' for a move that has none (a cell off the board, an unknown
// slot or item).
char moveChar(const Move& move);
// The moves of a text; nothing when a character is not one of a move.
std::optional<std::vector<Move>> readMoves(std::string_view text);

}  // namespace gd
