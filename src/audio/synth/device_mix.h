#pragma once
// A clip at the sound device's rate and channel count, any stretch at a time: a clip in another
// format is converted as it plays instead of being held twice.

#include <cstddef>
#include <cstdint>

#include "audio/synth/synth.h"

namespace gd::synth {

struct DeviceFormat {
  int rate = 44100;
  int channels = 2;
};

// True when the clip's samples are the device's own and can be played as they are.
bool matchesDevice(const Pcm& pcm, DeviceFormat device);

// The clip's length in device frames; 0 for an empty clip or a format it cannot be played in.
std::size_t deviceFrames(const Pcm& pcm, DeviceFormat device);

// Adds device frames [first, first + count) of the clip into the mix's sum `out` (interleaved,
// the device's channels), unclamped: the final mix's limiter brings the sum within full scale.
// Rates are matched by linear interpolation in 16.16 fixed point; mono goes to every output
// channel, stereo to the first two. Frames past the clip's end add nothing.
void addToDevice(const Pcm& pcm, DeviceFormat device, std::size_t first, std::size_t count,
                 int32_t* out);

}  // namespace gd::synth
