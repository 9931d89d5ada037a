#pragma once
// The final mix: every sounding voice summed at full precision, then a peak limiter that turns
// the whole mix down for as long as the sum would pass its ceiling, so no sample ever clips. The
// window's sound device (desktop and browser) plays through it; tests render it offline.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/synth/device_mix.h"

namespace gd::synth {

// A sounding voice as the mix sees it.
struct Stream {
  uint64_t voice = 0;
  const Pcm* pcm = nullptr;
  std::size_t at = 0;      // next device frame
  std::size_t frames = 0;  // the clip's length in device frames
  bool loop = false;
};

// Adds the next `frames` device frames of every stream into `sum` (interleaved, unclamped) and
// moves the streams on; a one-shot that ends is dropped, a loop starts again.
void sumStreams(std::vector<Stream>& streams, DeviceFormat device, std::size_t frames,
                int32_t* sum);

// Stereo-linked peak limiter: a frame that would pass the ceiling sets the gain that keeps it
// under at once; the gain then comes back to 1 over about a tenth of a second, so a loud moment
// is turned down smoothly instead of cut off. Below the ceiling it passes samples unchanged.
class Limiter {
 public:
  static constexpr int32_t kCeiling = 31'000;  // about -0.5 dB of full scale
  static constexpr double kReleaseSeconds = 0.1;

  Limiter(DeviceFormat device);
  // `frames` interleaved frames of the sum to 16-bit samples.
  void apply(const int32_t* sum, std::size_t frames, int16_t* out);
  // Samples that were turned down so far.
  uint64_t limited() const { return limited_; }

 private:
  int channels_;
  // Doubles: steps of a ten-thousandth toward 1 would be lost in a float's rounding.
  double release_;  // how much of the way back to 1 the gain goes each frame
  double gain_ = 1;
  uint64_t limited_ = 0;
};

// The sum of the streams through the limiter: `frames` device frames into `out`.
class FinalMix {
 public:
  explicit FinalMix(DeviceFormat device) : device_(device), limiter_(device) {}
  void render(std::vector<Stream>& streams, std::size_t frames, int16_t* out);
  const Limiter& limiter() const { return limiter_; }

 private:
  DeviceFormat device_;
  Limiter limiter_;
  std::vector<int32_t> sum_;
};

}  // namespace gd::synth
