/*
 * Turns a grid into the saved text and back. Decoding splits the text and checks the item count
 * first, then each cell's number format and code; the first failure rejects the whole board with
 * an empty grid, so a half-read one never gets out.
 */
#include "rules/board_codec.h"

#include <array>
#include <charconv>
#include <utility>

namespace gd {

namespace {

// Monster codes stay small so that every sum the rules make over them fits an int32.
constexpr int32_t kLastMonsterCode = 9999;

DecodedBoard damaged(std::string problem) {
  return {BoardTextStatus::Damaged, Grid{}, std::move(problem)};
}

}  // namespace

bool isBoardCode(int32_t code) {
  // A value in a gap between the ranges, such as 11 or 203, is refused.
  return (code >= kEmpty && code <= kMaxN) || (code >= kRelic1 && code <= kRelic3) ||
         (isMonster(code) && code <= kLastMonsterCode);
}

std::vector<std::string_view> boardItems(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t pos = 0;
  while (items.size() < kCellCount && pos < text.size()) {
    const std::size_t end = text.find('_', pos);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    items.push_back(text.substr(pos, stop - pos));
    // Stepping past the "_" ends the loop when nothing follows it: "1__2_" gives "1", "" and "2".
    pos = stop + 1;
  }
  return items;
}

std::string encodeBoard(const Grid& grid) {
  // Written in place, as every tap saves the board: a cell is at most 11 characters and "_".
  std::array<char, kCellCount * 12> text;
  char* end = text.data();
  for (int i = 0; i < kCellCount; ++i) {
    end = std::to_chars(end, text.data() + text.size(), grid[i / kBoardSize][i % kBoardSize]).ptr;
    *end++ = '_';
  }
  return std::string(text.data(), end);
}

DecodedBoard decodeBoard(std::string_view text) {
  // No text means no save, not a damaged one: the default result carries status Empty.
  if (text.empty()) return {};
  const std::vector<std::string_view> items = boardItems(text);
  if (items.size() < kCellCount) {
    return damaged("saved board has " + std::to_string(items.size()) + " of 36 cells");
  }
  Grid grid{};
  for (int i = 0; i < kCellCount; ++i) {
    const auto code = parseCode(items[i]);
    if (!code) return damaged("saved board cell " + std::to_string(i) + " is not a number");
    if (!isBoardCode(*code)) {
      return damaged("saved board cell " + std::to_string(i) + " holds unknown code " +
                     std::to_string(*code));
    }
    // Item 8 goes to grid[1][2], the same order encodeBoard writes.
    grid[i / kBoardSize][i % kBoardSize] = *code;
  }
  return {BoardTextStatus::Ok, grid, {}};
}

}  // namespace gd
