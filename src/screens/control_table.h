#pragma once
// A screen's controls as a table of {control name, answer}, looked up by the tapped view's name,
// so each control's answer is one row instead of one branch of a long chain.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace gd::screens {

// The row of `table` for the control `name`; nullptr when the table does not list it.
template <class Row, std::size_t N>
const Row* findControl(const Row (&table)[N], std::string_view name) {
  const Row* row = std::find_if(std::begin(table), std::end(table),
                                [name](const Row& candidate) { return candidate.name == name; });
  return row == std::end(table) ? nullptr : row;
}

}  // namespace gd::screens
