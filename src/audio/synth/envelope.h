#pragma once
// Turns an ADSR and a gate length into per-sample gains, any stretch of the note at a time.

#include "audio/synth/tone.h"

namespace gd::synth {

// Ramps are smooth curves that reach the silent ends with zero slope, so no note clicks.
class Envelope {
 public:
  Envelope(const Adsr& env, int gateSamples, int sampleRate);

  // Gate plus release, in samples.
  int length() const { return gate_ + release_; }
  // Gain at sample i of the note.
  float at(int i) const;
  // Writes the gains of samples [from, from + count) of the note to out[0 .. count).
  void fill(int from, int count, float* out) const;

 private:
  int attack_ = 0;
  int decay_ = 0;
  int gate_ = 0;
  int release_ = 0;
  float sustain_ = 0;
  float releaseFrom_ = 0;  // where the gate left the note (a short gate may cut the decay)
};

}  // namespace gd::synth
