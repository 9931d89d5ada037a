#include "audio/synth/final_mix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gd::synth {

void sumStreams(std::vector<Stream>& streams, DeviceFormat device, std::size_t frames,
                int32_t* sum) {
  const auto channels = static_cast<std::size_t>(device.channels);
  std::erase_if(streams, [&](Stream& s) {
    for (std::size_t done = 0; done < frames;) {
      const std::size_t n = std::min(frames - done, s.frames - s.at);
      addToDevice(*s.pcm, device, s.at, n, sum + done * channels);
      s.at += n;
      done += n;
      if (s.at < s.frames) continue;
      if (!s.loop) return true;
      s.at = 0;
    }
    return false;
  });
}

Limiter::Limiter(DeviceFormat device)
    : channels_(std::max(device.channels, 1)),
      release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(device.rate, 1)))) {}

void Limiter::apply(const int32_t* sum, std::size_t frames, int16_t* out) {
  const auto ch = static_cast<std::size_t>(channels_);
  for (std::size_t f = 0; f < frames; ++f) {
    const int32_t* in = sum + f * ch;
    int32_t peak = 0;
    for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::abs(in[c]));
    const double needed = peak > kCeiling ? static_cast<double>(kCeiling) / peak : 1.0;
    if (needed < gain_) {
      gain_ = needed;
    } else {
      gain_ = std::min(needed, gain_ + (1.0 - gain_) * release_);
      if (gain_ > 0.9999 && needed >= 1.0) gain_ = 1.0;  // back at unity, not forever near it
    }
    if (gain_ < 1.0) limited_ += ch;
    for (std::size_t c = 0; c < ch; ++c) {
      // Unity passes the sum as it is; turned down, it is rounded toward zero so that it stays
      // at or under the ceiling.
      const int32_t v = gain_ >= 1.0 ? in[c] : static_cast<int32_t>(in[c] * gain_);
      out[f * ch + c] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
    }
  }
}

void FinalMix::render(std::vector<Stream>& streams, std::size_t frames, int16_t* out) {
  const std::size_t samples = frames * static_cast<std::size_t>(device_.channels);
  // Grown once to the device's buffer and kept, so the sound thread does not allocate after.
  if (sum_.size() < samples) sum_.resize(samples);
  std::fill_n(sum_.begin(), samples, 0);
  sumStreams(streams, device_, frames, sum_.data());
  limiter_.apply(sum_.data(), frames, out);
}

}  // namespace gd::synth
