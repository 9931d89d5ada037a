#pragma once
// A light room: feedback echoes with slightly different delays on the two sides, which widens
// the sound and leaves a soft tail.

#include <span>

#include "audio/synth/mix_buffer.h"

namespace gd::synth {

struct Echo {
  float delayLeft = 0;   // seconds
  float delayRight = 0;  // seconds
  float feedback = 0;    // 0..<1; 0 means no echo
};

// Applies the echoes one after another, in place.
void applyEchoes(MixBuffer& buffer, std::span<const Echo> echoes);

// Seconds until the echoes have died down to `floor` (a gain, e.g. 0.001 for -60 dB).
float echoTail(std::span<const Echo> echoes, float floor);

// Makes a seamless loop of `loopFrames`: everything that rang on past the loop's end (note
// releases, echo tails) is added back onto its start, as it would sound when the loop repeats,
// and the buffer is cut to the loop.
void wrapTail(MixBuffer& buffer, std::size_t loopFrames);

}  // namespace gd::synth
