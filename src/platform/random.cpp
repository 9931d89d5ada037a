#include "platform/random.h"

#include <sstream>

namespace gd {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  ++draws_;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
  // pcg32's bounded draw is unbiased.
  return lo + static_cast<int>(rng_(span));
}

uint64_t Random::nextSeed() {
  draws_ += 2;
  const uint64_t high = rng_();
  return high << 32 | rng_();
}

std::string Random::state() const {
  std::ostringstream out;
  out << draws_ << ' ' << rng_;
  return out.str();
}

bool Random::restore(std::string_view text) {
  std::istringstream in{std::string(text)};
  uint64_t draws = 0;
  pcg32 rng;
  if (!(in >> draws >> rng)) return false;
  in >> std::ws;
  if (!in.eof()) return false;
  rng_ = rng;
  draws_ = draws;
  return true;
}

}  // namespace gd
