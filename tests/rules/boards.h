#pragma once
// Boards for the rule tests, written as their 6 rows (see gridFromRows).

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string_view>

#include "rules/grid.h"

namespace gd::test {

using Rows = std::array<std::string_view, kBoardSize>;

inline Grid board(const Rows& rows) {
  const auto grid = gridFromRows(rows);
  if (!grid) ADD_FAILURE() << "unreadable test board";
  return grid.value_or(Grid{});
}

inline constexpr Rows kEmptyRows{". . . . . .", ". . . . . .", ". . . . . .",
                                 ". . . . . .", ". . . . . .", ". . . . . ."};

}  // namespace gd::test

namespace gd {
// Readable cells in failure messages.
inline void PrintTo(const Cell& c, std::ostream* os) {
  *os << "(" << c.x << "," << c.y << ")";
}
}  // namespace gd
