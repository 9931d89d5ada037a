#include "audio/synth/mix_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace gd::synth {
namespace {

// |x| as its bit pattern: for non-negative floats the integer order is the float order, and
// integer maxima vectorise where float compares do not.
// memcpy rather than std::bit_cast: the browser build's standard library lacks it.
inline uint32_t magnitudeBits(float x) {
  uint32_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits & 0x7FFFFFFFu;
}

inline float fromBits(uint32_t bits) {
  float x = 0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

}  // namespace

Loudness measure(const MixBuffer& buffer) {
  // Eight independent lanes so the loops vectorise; partial sums go to double every block.
  constexpr std::size_t kLanes = 8;
  uint32_t peak[kLanes] = {};
  double sum = 0;
  for (const auto* channel : {&buffer.left, &buffer.right}) {
    const float* v = channel->data();
    const std::size_t n = channel->size();
    for (std::size_t from = 0; from < n; from += 4096) {
      const std::size_t to = std::min(n, from + 4096);
      float squares[kLanes] = {};
      std::size_t i = from;
      for (; i + kLanes <= to; i += kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
          const float x = v[i + k];
          squares[k] += x * x;
          peak[k] = std::max(peak[k], magnitudeBits(x));
        }
      }
      for (; i < to; ++i) {
        squares[0] += v[i] * v[i];
        peak[0] = std::max(peak[0], magnitudeBits(v[i]));
      }
      for (float s : squares) sum += s;
    }
  }
  const double channels = buffer.mono() ? 1.0 : 2.0;
  const double count = channels * static_cast<double>(std::max<std::size_t>(buffer.frames(), 1));
  const uint32_t loudest = *std::max_element(peak, peak + kLanes);
  return {fromBits(loudest), static_cast<float>(std::sqrt(sum / count))};
}

void fadeEdges(MixBuffer& buffer, float seconds) {
  const std::size_t n =
      std::min(buffer.frames() / 2, static_cast<std::size_t>(seconds * buffer.sampleRate));
  const std::size_t last = buffer.frames() - 1;
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    float g = t * t * (3.0f - 2.0f * t);
    buffer.left[i] *= g;
    buffer.left[last - i] *= g;
    if (buffer.mono()) continue;
    buffer.right[i] *= g;
    buffer.right[last - i] *= g;
  }
}

namespace {

// Rounds to nearest, then clamps in integers: float compares would keep the loops from
// vectorising. The callers' gain keeps every sample near full scale, far inside int32.
inline int16_t quantise(float v, float scale) {
  const int32_t x = static_cast<int32_t>(v * scale + 32768.5f) - 32768;
  return static_cast<int16_t>(std::min(std::max(x, -32767), 32767));
}

}  // namespace

Pcm toPcm(const MixBuffer& buffer, float gain) {
  const bool mono = buffer.mono();
  Pcm pcm;
  pcm.sampleRate = buffer.sampleRate;
  pcm.channels = mono ? 1 : 2;
  const std::size_t frames = buffer.frames();
  pcm.samples.resize(frames * static_cast<std::size_t>(pcm.channels));
  const float scale = gain * 32767.0f;
  const float* l = buffer.left.data();
  const float* r = buffer.right.data();
  int16_t* out = pcm.samples.data();
  if (mono) {
    for (std::size_t i = 0; i < frames; ++i) out[i] = quantise(l[i], scale);
  } else {
    for (std::size_t i = 0; i < frames; ++i) {
      out[2 * i] = quantise(l[i], scale);
      out[2 * i + 1] = quantise(r[i], scale);
    }
  }
  return pcm;
}

}  // namespace gd::synth
