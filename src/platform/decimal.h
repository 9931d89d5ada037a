#pragma once
// Decimal text of 64-bit values, as the store keeps coins, scores and counters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gd {

// The value of a whole decimal text (optional leading '-'); nothing for anything else,
// including empty text, stray characters and values outside 64 bits.
std::optional<int64_t> parseInt64(std::string_view text);
std::optional<int32_t> parseInt32(std::string_view text);
inline std::string decimal(int64_t v) { return std::to_string(v); }

}  // namespace gd
