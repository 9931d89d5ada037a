#include "platform/random.h"

#include <sstream>

namespace gd {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  ++draws_;
  stateText_.clear();
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
  // pcg32's bounded draw is unbiased.
  return lo + static_cast<int>(rng_(span));
}

uint64_t Random::nextSeed() {
  draws_ += 2;
  stateText_.clear();
  const uint64_t high = rng_();
  return high << 32 | rng_();
}

std::string Random::state() const {
  if (stateText_.empty()) {
    // One stream for every state: setting a stream up costs more than the writing.
    thread_local std::ostringstream out;
    out.str("");
    out.clear();
    out << draws_ << ' ' << rng_;
    stateText_ = out.str();
  }
  return stateText_;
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
  stateText_.clear();
  return true;
}

}  // namespace gd
