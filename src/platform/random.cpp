#include "platform/random.h"

namespace gd {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
  // pcg32's bounded draw is unbiased.
  return lo + static_cast<int>(rng_(span));
}

}  // namespace gd
