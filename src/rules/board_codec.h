#pragma once
// The saved board "jewMap": 36 decimal codes, each followed by "_", column 0 from row 0 to
// row 5, then column 1, and so on (item i is grid[i / 6][i % 6]).

#include <string>
#include <string_view>
#include <vector>

#include "rules/grid.h"

namespace gd {

// The first-launch board of the tutorial, as the game stores boards (no trailing "_").
inline constexpr std::string_view kTutorialBoard =
    "0_0_0_0_1_1_0_0_0_0_0_0_0_0_0_0_2_0_0_0_0_0_0_0_0_0_0_0_3_3_0_0_0_2_0_0";

std::string encodeBoard(const Grid& grid);

// A code a stored board may hold: empty, numbers 1 .. 10, relics and monsters 1000 .. 9999.
bool isBoardCode(int32_t code);

// The first 36 items of the text split at "_" (fewer when the text runs out first). An empty
// item between two "_" counts; the text's end after a "_" starts no item.
std::vector<std::string_view> boardItems(std::string_view text);

enum class BoardTextStatus {
  Ok,
  Empty,    // no saved board: the caller makes a fresh one
  Damaged,  // rejected whole: the caller logs `problem` and makes a fresh board
};

struct DecodedBoard {
  BoardTextStatus status = BoardTextStatus::Empty;
  Grid grid{};  // all empty unless status is Ok
  std::string problem;
};

// Reads items 0..35 split at "_"; anything after the 36th item is ignored, so the last "_" may
// be missing. The whole text is rejected when an item is not a plain decimal number or is no
// code a board can hold (0, 1..10, 200..202, monsters 1000..9999), or when items are missing.
DecodedBoard decodeBoard(std::string_view text);

}  // namespace gd
