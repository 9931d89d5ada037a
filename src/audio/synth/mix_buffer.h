#pragma once
// The mixing bus: one or two float channels, turned into 16-bit PCM at the end.

#include <cstddef>
#include <vector>

#include "audio/synth/synth.h"

namespace gd::synth {

struct MixBuffer {
  int sampleRate = 44100;
  std::vector<float> left;   // the only channel when mono
  std::vector<float> right;  // empty when mono

  MixBuffer(int rate, std::size_t frames, bool isMono)
      : sampleRate(rate), left(frames), right(isMono ? 0 : frames) {}
  std::size_t frames() const { return left.size(); }
  bool mono() const { return right.empty(); }
};

struct Loudness {
  float peak = 0;  // largest magnitude, either channel
  float rms = 0;   // over all channels
};
Loudness measure(const MixBuffer& buffer);

// Short fades at both ends, so the clip starts and stops exactly at zero.
void fadeEdges(MixBuffer& buffer, float seconds);

// Scales to full scale * `gain` and rounds to (interleaved) 16-bit samples. `gain` must keep
// the samples within full scale, as levelling by the measured peak does.
Pcm toPcm(const MixBuffer& buffer, float gain);

}  // namespace gd::synth
