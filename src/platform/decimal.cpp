/*
 * Reads whole decimal text into 32- or 64-bit integers through one shared template.
 */
#include "platform/decimal.h"

#include <charconv>

namespace gd {

template <class T>
static std::optional<T> parseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first stray character, so "12x" reads 12 but leaves ptr short of end.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int64_t> parseInt64(std::string_view text) { return parseWhole<int64_t>(text); }
std::optional<int32_t> parseInt32(std::string_view text) { return parseWhole<int32_t>(text); }

}  // namespace gd
