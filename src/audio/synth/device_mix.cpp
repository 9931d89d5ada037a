/*
 * Resamples a clip to the device's rate and adds it to a running sum. deviceFrames gives the
 * length in device frames; addToDevice limits its range by that length and walks the source with
 * the same fixed-point step, which keeps its reads inside the clip.
 */
#include "audio/synth/device_mix.h"

#include <algorithm>

namespace gd::synth {
namespace {

bool playable(const Pcm& pcm, DeviceFormat device) {
  return pcm.channels >= 1 && pcm.sampleRate >= 1 && device.channels >= 1 && device.rate >= 1;
}

// Source frames per device frame in 16.16 fixed point.
uint64_t stepOf(const Pcm& pcm, DeviceFormat device) {
  // A 22050 Hz clip on a 44100 Hz device gives 32768, half a source frame per device frame.
  return (static_cast<uint64_t>(pcm.sampleRate) << 16) / static_cast<uint64_t>(device.rate);
}

}  // namespace

bool matchesDevice(const Pcm& pcm, DeviceFormat device) {
  return pcm.sampleRate == device.rate && pcm.channels == device.channels;
}

std::size_t deviceFrames(const Pcm& pcm, DeviceFormat device) {
  if (!playable(pcm, device)) return 0;
  const uint64_t step = stepOf(pcm, device);
  // The step truncates to zero when the device rate is over 65536 times the clip's, and it is the
  // divisor below.
  if (step == 0) return 0;
  const uint64_t frames = pcm.samples.size() / static_cast<std::size_t>(pcm.channels);
  return static_cast<std::size_t>((frames << 16) / step);
}

void addToDevice(const Pcm& pcm, DeviceFormat device, std::size_t first, std::size_t count,
                 int32_t* out) {
  const std::size_t total = deviceFrames(pcm, device);
  // An empty or unplayable clip has total 0 and leaves here, before the division by inCh and the
  // frames - 1.
  if (first >= total) return;
  const std::size_t end = first + std::min(count, total - first);
  const auto inCh = static_cast<std::size_t>(pcm.channels);
  const auto outCh = static_cast<std::size_t>(device.channels);
  const std::size_t frames = pcm.samples.size() / inCh;
  const std::size_t filled = inCh == 1 ? outCh : std::min(inCh, outCh);
  const uint64_t step = stepOf(pcm, device);
  const int16_t* src = pcm.samples.data();
  for (std::size_t f = first; f < end; ++f, out += outCh) {
    const uint64_t at = static_cast<uint64_t>(f) * step;
    const auto i0 = static_cast<std::size_t>(at >> 16);
    // The last source frame has no successor, so it is blended with itself.
    const std::size_t i1 = std::min(i0 + 1, frames - 1);
    const auto t = static_cast<int32_t>(at & 0xFFFF);
    for (std::size_t c = 0; c < filled; ++c) {
      const std::size_t from = inCh == 1 ? 0 : c;
      const int32_t a = src[i0 * inCh + from];
      const int32_t b = src[i1 * inCh + from];
      out[c] += a + (((b - a) * t) >> 16);
    }
  }
}

}  // namespace gd::synth
