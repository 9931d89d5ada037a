#pragma once
// One note of a synthesised sound: an oscillator shaped by an envelope, panned into a mix. Effects
// and music tracks are both made of these.

#include <cstdint>
#include <span>

#include "audio/synth/mix_buffer.h"

namespace gd::synth {

enum class Wave : uint8_t { Sine, Triangle, Square, Noise };

// Seconds for the three ramps, level (0..1) for the sustain. The note rises from silence over
// `attack`, falls to `sustain` over `decay`, holds until its gate closes and then fades out
// over `release`, always back to exactly zero.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.05f;
};

struct Tone {
  float start = 0;    // seconds from the start of the clip
  float length = 0;   // gate length in seconds; the release follows it
  float freq = 440;   // Hz; for noise, the cut-off of its low-pass filter
  float freqEnd = 0;  // glides (exponentially) to this by the end of the gate; 0: no glide
  Wave wave = Wave::Sine;
  Adsr env;
  float gain = 1;
  float pan = 0;      // -1 left .. 1 right
  float lowpass = 0;  // Hz, softens the tone; 0: none
  uint32_t seed = 1;  // noise only
};

// Seconds from the tone's start to the end of its release.
inline float toneEnd(const Tone& t) {
  return t.start + t.length + t.env.release;
}

// Adds the tones into `out`; whatever would ring past its end is cut off.
void renderTones(std::span<const Tone> tones, MixBuffer& out);

}  // namespace gd::synth
