#pragma once
// Boards for the board tests, written as 6 rows of 6 tokens (see rules/grid.h gridFromRows),
// and turned into the stored "jewMap" text.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rules/board_codec.h"
#include "rules/grid.h"

namespace gd::test {

inline Grid grid(const std::array<std::string_view, 6>& rows) {
  auto g = gridFromRows(rows);
  if (!g) throw std::invalid_argument("bad test board");
  return *g;
}

inline std::string jewMap(const std::array<std::string_view, 6>& rows) {
  return encodeBoard(grid(rows));
}

}  // namespace gd::test
