#pragma once
// A one-pole low-pass: gentle (6 dB per octave), enough to take the edge off bright waves.

#include <algorithm>

namespace gd::synth {

class OnePole {
 public:
  OnePole(float cutoffHz, float sampleRate) { setCutoff(cutoffHz, sampleRate); }
  // The usual small-angle form; it saturates to a pass-through above a quarter of the rate.
  void setCutoff(float cutoffHz, float sampleRate) {
    a_ = std::clamp(6.2831853f * cutoffHz / sampleRate, 0.0f, 1.0f);
  }
  float process(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float a_ = 1;
  float y_ = 0;
};

}  // namespace gd::synth
