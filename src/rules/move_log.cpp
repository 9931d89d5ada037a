/*
 * Turns a move into one character and a text of such characters back into moves, both through the
 * same alphabet: a character's position is the move's number. The two directions share the bases
 * and the item list, so reordering either, or the alphabet, changes what texts already written
 * mean.
 */
#include "rules/move_log.h"

namespace gd {

namespace {

// The 64 characters a URL carries as they are. Cells take 0 .. 35 (column by column, as the
// saved board), the slots 36 .. 38, the items 39 .. 41.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kSlotBase = kCellCount;
constexpr int kItemBase = kSlotBase + 3;
constexpr int32_t kItems[] = {kWildcard, kBomb, kMover};

}  // namespace

char moveChar(const Move& move) {
  switch (move.kind) {
    case Move::Kind::Cell:
      if (!inBoard(move.cell)) return '\0';
      // On the board of six by six, cell {2, 3} is 2 * 6 + 3 = 15, the character 'P'.
      return kAlphabet[static_cast<std::size_t>(move.cell.x * kBoardSize + move.cell.y)];
    case Move::Kind::Slot:
      if (move.slot < 0 || move.slot > 2) return '\0';
      return kAlphabet[static_cast<std::size_t>(kSlotBase + move.slot)];
    case Move::Kind::Item:
      for (int i = 0; i < 3; ++i) {
        if (kItems[i] == move.item) return kAlphabet[static_cast<std::size_t>(kItemBase + i)];
      }
      return '\0';
  }
  return '\0';
}

std::optional<std::vector<Move>> readMoves(std::string_view text) {
  std::vector<Move> moves;
  moves.reserve(text.size());
  for (char c : text) {
    const std::size_t index = kAlphabet.find(c);
    // Positions 42 and up ('q' onwards) are in the alphabet but stand for no move. One bad
    // character rejects the whole text; an empty text gives an empty list.
    if (index == std::string_view::npos || index >= kItemBase + 3) return std::nullopt;
    const int i = static_cast<int>(index);
    if (i < kSlotBase) {
      moves.push_back(Move::onCell({i / kBoardSize, i % kBoardSize}));
    } else if (i < kItemBase) {
      moves.push_back(Move::onSlot(i - kSlotBase));
    } else {
      moves.push_back(Move::inHand(kItems[i - kItemBase]));
    }
  }
  return moves;
}

}  // namespace gd
