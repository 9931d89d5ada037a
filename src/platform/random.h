#pragma once
// Seedable uniform random integers. The same seed gives the same game, and the state saved
// with a game draws, once restored, exactly what it would have drawn without the pause.

#include <cstdint>
#include <string>
#include <string_view>

#include <pcg_random.hpp>

namespace gd {

class Random {
 public:
  Random() : Random(1) {}
  explicit Random(uint64_t seed) : rng_(seed) {}
  void seed(uint64_t seed) {
    rng_.seed(seed);
    draws_ = 0;
    stateText_.clear();
  }
  // A uniform integer from lo to hi, both included. hi < lo gives lo.
  int range(int lo, int hi);
  // A fresh 64-bit seed for another generator.
  uint64_t nextSeed();
  // The draws made since the last seed (carried by state and restore).
  uint64_t draws() const { return draws_; }
  // The whole state as text: the draws, then the generator's own form. restore takes it back;
  // a text that is not such a state leaves the generator as it was and returns false.
  std::string state() const;
  bool restore(std::string_view text);

 private:
  pcg32 rng_;
  uint64_t draws_ = 0;
  // state() as of the last draw: a turn saves it more often than it draws. Empty when unknown.
  mutable std::string stateText_;
};

}  // namespace gd
