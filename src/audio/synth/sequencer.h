#pragma once
// Plays recipes into float buffers: an effect from start to silence, a track as one seamless
// loop.

#include "audio/synth/mix_buffer.h"
#include "audio/synth/recipes.h"

namespace gd::synth {

MixBuffer renderEffect(const EffectRecipe& recipe, int sampleRate);

// Exactly one loop long; the sound that rings past the loop's end is folded onto its start.
MixBuffer renderTrack(const Track& track, int sampleRate, bool mono);

}  // namespace gd::synth
