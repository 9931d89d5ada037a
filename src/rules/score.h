#pragma once
// Points of one combination level: 100 per tile times the group's factor. Numbers 1..9 count
// their own value, relic 1 counts 1 and relic 2 counts 2 (codes from 200 count code - 199).

#include <algorithm>
#include <cstdint>
#include <limits>

#include "rules/grid.h"

namespace gd {

constexpr int64_t levelFactor(int64_t value) {
  return value >= kRelic1 ? value - 199 : value;
}

// Clamped to int32 so that a foreign code can never overflow the running total.
constexpr int32_t levelScore(int64_t value, int members) {
  const int64_t points = levelFactor(value) * members * 100;
  return static_cast<int32_t>(std::clamp<int64_t>(points, 0, std::numeric_limits<int32_t>::max()));
}

// Adds without passing int32's top.
constexpr int32_t addScore(int32_t total, int32_t points) {
  const int64_t sum = int64_t{total} + points;
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

}  // namespace gd
