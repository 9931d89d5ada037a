#include "audio/synth/reverb.h"

#include <algorithm>
#include <cmath>

namespace gd::synth {
namespace {

// y[n] = x[n] + g * y[n - d], in place. Taken in runs of d samples, a run only reads the one
// before it, so each run is a plain vectorisable loop.
void comb(std::vector<float>& y, std::size_t d, float g) {
  if (d == 0 || g <= 0) return;
  for (std::size_t from = d; from < y.size(); from += d) {
    const std::size_t n = std::min(d, y.size() - from);
    float* __restrict dst = y.data() + from;
    const float* __restrict src = y.data() + from - d;
    for (std::size_t i = 0; i < n; ++i) dst[i] += g * src[i];
  }
}

}  // namespace

void applyEchoes(MixBuffer& buffer, std::span<const Echo> echoes) {
  const float rate = static_cast<float>(buffer.sampleRate);
  for (const Echo& e : echoes) {
    comb(buffer.left, static_cast<std::size_t>(e.delayLeft * rate), e.feedback);
    comb(buffer.right, static_cast<std::size_t>(e.delayRight * rate), e.feedback);
  }
}

float echoTail(std::span<const Echo> echoes, float floor) {
  float tail = 0;
  for (const Echo& e : echoes) {
    if (e.feedback <= 0) continue;
    // g^k = floor after k = log(floor) / log(g) repeats.
    const float repeats = std::log(floor) / std::log(e.feedback);
    tail += repeats * std::max(e.delayLeft, e.delayRight);
  }
  return tail;
}

void wrapTail(MixBuffer& buffer, std::size_t loopFrames) {
  for (auto* channel : {&buffer.left, &buffer.right}) {
    std::vector<float>& c = *channel;
    if (c.empty()) continue;
    for (std::size_t i = loopFrames; i < c.size(); ++i) c[i % loopFrames] += c[i];
    c.resize(loopFrames);
  }
}

}  // namespace gd::synth
