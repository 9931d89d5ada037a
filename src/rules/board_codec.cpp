#include "rules/board_codec.h"

#include <utility>

namespace gd {

namespace {

// Monster codes stay small so that every sum the rules make over them fits an int32.
constexpr int32_t kLastMonsterCode = 9999;

bool boardCode(int32_t code) {
  return (code >= kEmpty && code <= kMaxN) || (code >= kRelic1 && code <= kRelic3) ||
         (isMonster(code) && code <= kLastMonsterCode);
}

DecodedBoard damaged(std::string problem) {
  return {BoardTextStatus::Damaged, Grid{}, std::move(problem)};
}

}  // namespace

std::string encodeBoard(const Grid& grid) {
  std::string text;
  text.reserve(kCellCount * 3);
  for (int i = 0; i < kCellCount; ++i) {
    text += std::to_string(grid[i / kBoardSize][i % kBoardSize]);
    text += '_';
  }
  return text;
}

DecodedBoard decodeBoard(std::string_view text) {
  if (text.empty()) return {};
  Grid grid{};
  size_t pos = 0;
  for (int i = 0; i < kCellCount; ++i) {
    if (pos >= text.size()) {
      return damaged("saved board has " + std::to_string(i) + " of 36 cells");
    }
    const size_t end = text.find('_', pos);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    const std::string_view item = text.substr(pos, stop - pos);
    const auto code = parseCode(item);
    if (!code) return damaged("saved board cell " + std::to_string(i) + " is not a number");
    if (!boardCode(*code)) {
      return damaged("saved board cell " + std::to_string(i) + " holds unknown code " +
                     std::to_string(*code));
    }
    grid[i / kBoardSize][i % kBoardSize] = *code;
    pos = stop + 1;
  }
  return {BoardTextStatus::Ok, grid, {}};
}

}  // namespace gd
