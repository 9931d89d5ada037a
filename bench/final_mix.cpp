// The sound device's callback: one buffer of 1,024 frames of the music and eight effects summed
// and limited, beside the sum alone (the lower bound: the limiter's own cost is the difference).
// A buffer lasts 23 ms; the callback must take a small part of it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/synth/final_mix.h"
#include "audio/synth/synth.h"

namespace {

using namespace gd::synth;

constexpr DeviceFormat kDevice{44100, 2};
constexpr std::size_t kFrames = 1024;

// The music and eight effects at staggered points, as a busy turn sounds.
struct Voices {
  std::vector<Pcm> clips;
  std::vector<Stream> streams;
  Voices() {
    clips.reserve(9);
    clips.push_back(synthesize("bgmusic").value());
    for (const char* e :
         {"select", "level1", "level5", "getcoin", "explosion", "levelup", "applaud", "bounce"}) {
      clips.push_back(synthesize(e).value());
    }
    reset();
  }
  void reset() {
    streams.clear();
    for (std::size_t i = 0; i < clips.size(); ++i) {
      streams.push_back({i + 1, &clips[i], i * 700, deviceFrames(clips[i], kDevice), true});
    }
  }
};

Voices& voices() {
  static Voices v;
  return v;
}

void BM_FinalMixBuffer(benchmark::State& state) {
  FinalMix mix(kDevice);
  std::vector<int16_t> out(kFrames * 2);
  for (auto _ : state) {
    mix.render(voices().streams, kFrames, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  voices().reset();
}
BENCHMARK(BM_FinalMixBuffer)->Unit(benchmark::kMicrosecond);

void BM_SumAloneLowerBound(benchmark::State& state) {
  std::vector<int32_t> sum(kFrames * 2);
  for (auto _ : state) {
    std::fill(sum.begin(), sum.end(), 0);
    sumStreams(voices().streams, kDevice, kFrames, sum.data());
    benchmark::DoNotOptimize(sum.data());
  }
  voices().reset();
}
BENCHMARK(BM_SumAloneLowerBound)->Unit(benchmark::kMicrosecond);

}  // namespace
