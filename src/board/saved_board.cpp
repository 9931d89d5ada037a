/*
 * Turns the stored text into a grid item by item, collecting a line for each problem instead of
 * stopping at the first.
 */
#include "board/saved_board.h"

#include "rules/board_codec.h"

namespace gd {

SavedBoard readSavedBoard(std::string_view text) {
  SavedBoard out;
  const std::vector<std::string_view> items = boardItems(text);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto code = parseCode(items[i]);
    if (code && isBoardCode(*code)) {
      // The second index runs fastest: with a board size of 6, item 8 lands in grid[1][2].
      out.grid[i / kBoardSize][i % kBoardSize] = *code;
    } else {
      out.problems.push_back("item " + std::to_string(i) + " \"" + std::string(items[i]) +
                             "\" is no tile code");
    }
  }
  if (items.size() < kCellCount) {
    out.problems.push_back("only " + std::to_string(items.size()) + " of 36 items");
  }
  return out;
}

}  // namespace gd
