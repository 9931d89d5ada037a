#pragma once
// The numbers of the number tiles, shared by the profile's counters and the board's rules.

#include <cstdint>

namespace gd {

inline constexpr int32_t kMaxN = 10;  // the top number: tens never combine

}  // namespace gd
