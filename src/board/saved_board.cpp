#include "board/saved_board.h"

#include "rules/board_codec.h"

namespace gd {

bool isBoardCode(int32_t code) {
  return code == kEmpty || (code >= 1 && code <= kMaxN) || (code >= kRelic1 && code <= kRelic3) ||
         (code >= 1000 && code <= 9999);
}

SavedBoard readSavedBoard(std::string_view text) {
  SavedBoard out;
  DecodedBoard whole = decodeBoard(text);
  if (whole.status != BoardTextStatus::Damaged) {
    out.grid = whole.grid;
    return out;
  }
  std::size_t from = 0;
  int i = 0;
  for (; i < kCellCount && from < text.size(); ++i) {
    const std::size_t cut = text.find('_', from);
    const std::string_view item =
        text.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from);
    from = cut == std::string_view::npos ? text.size() + 1 : cut + 1;
    const auto code = parseCode(item);
    if (code && isBoardCode(*code)) {
      out.grid[i / kBoardSize][i % kBoardSize] = *code;
    } else {
      out.problems.push_back("item " + std::to_string(i) + " \"" + std::string(item) +
                             "\" is no tile code");
    }
  }
  if (i < kCellCount) {
    out.problems.push_back("only " + std::to_string(i) + " of 36 items");
  }
  return out;
}

}  // namespace gd
