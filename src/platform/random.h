#pragma once
// Seedable uniform random integers. The same seed gives the same game.

#include <cstdint>

#include <pcg_random.hpp>

namespace gd {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : rng_(seed) {}
  void seed(uint64_t seed) { rng_.seed(seed); }
  // A uniform integer from lo to hi, both included. hi < lo gives lo.
  int range(int lo, int hi);

 private:
  pcg32 rng_;
};

}  // namespace gd
