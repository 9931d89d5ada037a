#include "audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace gd::synth {
namespace {

int toSamples(float seconds, int rate) {
  return std::max(0, static_cast<int>(std::lround(seconds * static_cast<float>(rate))));
}

float rise(float t) {
  return t * t * (3.0f - 2.0f * t);
}
// Falls like an exponential: fast at first, then settling.
float fall(float t) {
  return (1.0f - t) * (1.0f - t);
}

// Writes shape(t) over the segment [begin, begin + length) of the note, where it meets
// [from, from + count); t runs over [0, 1) along the segment.
template <typename Shape>
void segment(int begin, int length, int from, int count, float* out, Shape shape) {
  const int lo = std::max(begin, from);
  const int hi = std::min(begin + length, from + count);
  if (lo >= hi) return;
  const float step = 1.0f / static_cast<float>(length);
  float* dst = out - from;
  for (int i = lo; i < hi; ++i) dst[i] = shape(static_cast<float>(i - begin) * step);
}

}  // namespace

Envelope::Envelope(const Adsr& env, int gateSamples, int sampleRate)
    : attack_(std::min(toSamples(env.attack, sampleRate), gateSamples)),
      decay_(std::min(toSamples(env.decay, sampleRate), gateSamples - attack_)),
      gate_(gateSamples),
      release_(toSamples(env.release, sampleRate)),
      sustain_(env.sustain) {
  releaseFrom_ = gate_ > 0 ? at(gate_ - 1) : 0.0f;
}

float Envelope::at(int i) const {
  float v = 0;
  fill(i, 1, &v);
  return v;
}

void Envelope::fill(int from, int count, float* out) const {
  const float s = sustain_;
  const float r = releaseFrom_;
  segment(0, attack_, from, count, out, rise);
  segment(attack_, decay_, from, count, out, [s](float t) { return s + (1.0f - s) * fall(t); });
  segment(attack_ + decay_, gate_ - attack_ - decay_, from, count, out, [s](float) { return s; });
  segment(gate_, release_, from, count, out, [r](float t) { return r * fall(t); });
}

}  // namespace gd::synth
