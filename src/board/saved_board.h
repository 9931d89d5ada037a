#pragma once
// Reading the stored board "jewMap" without trusting it: a complete, well-formed text loads as
// it is; a damaged one (too few items, items that are not numbers, codes no board holds) keeps
// every cell that is readable and leaves the rest empty, with one line per problem for the log.

#include <string>
#include <string_view>
#include <vector>

#include "rules/grid.h"

namespace gd {

struct SavedBoard {
  Grid grid{};
  std::vector<std::string> problems;  // empty when the text was whole
};

SavedBoard readSavedBoard(std::string_view text);

}  // namespace gd
