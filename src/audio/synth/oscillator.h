#pragma once
// Cheap oscillators over a phase in [0, 1). They are inline so the render loops vectorise.

#include <cmath>
#include <cstdint>

namespace gd::synth {

// A parabola with one refinement step: within 0.1% of a sine, no table, no branch.
inline float sineAt(float phase) {
  float x = 1.0f - 2.0f * phase;  // sin(2*pi*phase) = sin(pi*x)
  float y = 4.0f * (x - x * std::fabs(x));
  return 0.225f * (y * std::fabs(y) - y) + y;
}

inline float triangleAt(float phase) {
  float p = phase + 0.25f;  // starts at zero, rising
  p -= static_cast<float>(static_cast<int>(p));
  return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

// Polynomial step correction that takes the sharpest aliasing out of a hard edge.
inline float blepAt(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// A band-limited square; `dt` is the phase step per sample.
inline float squareAt(float phase, float dt) {
  float half = phase + 0.5f;
  half -= static_cast<float>(static_cast<int>(half));
  float v = phase < 0.5f ? 1.0f : -1.0f;
  return v + blepAt(phase, dt) - blepAt(half, dt);
}

// White noise from a xorshift generator: the same seed gives the same noise.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
  }
};

}  // namespace gd::synth
