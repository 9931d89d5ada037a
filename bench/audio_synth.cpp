// Start-up cost of the synthesised sounds: every clip must be made in well under 50 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "audio/synth/synth.h"

namespace {

void BM_SynthesizeAllClips(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t samples = 0;
    for (std::string_view name : gd::synth::clipNames()) {
      samples += gd::synth::synthesize(name)->samples.size();
    }
    benchmark::DoNotOptimize(samples);
  }
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

void BM_SynthesizeEffect(benchmark::State& state) {
  for (auto _ : state) {
    auto pcm = gd::synth::synthesize("getcoin");
    benchmark::DoNotOptimize(pcm);
  }
}
BENCHMARK(BM_SynthesizeEffect)->Unit(benchmark::kMicrosecond);

// An effect played before the window's sound has made it is made on the spot: the time is that
// of the slowest effect, which must stay well inside a frame.
void BM_SlowestEffect(benchmark::State& state) {
  for (auto _ : state) {
    double slowest = 0;
    for (std::string_view name : gd::synth::clipNames()) {
      if (gd::synth::isMusic(name)) continue;
      const auto start = std::chrono::steady_clock::now();
      auto pcm = gd::synth::synthesize(name);
      benchmark::DoNotOptimize(pcm);
      slowest = std::max(
          slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(slowest);
  }
}
BENCHMARK(BM_SlowestEffect)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SynthesizeMusicTrack(benchmark::State& state) {
  for (auto _ : state) {
    auto pcm = gd::synth::synthesize("bgmusic");
    benchmark::DoNotOptimize(pcm);
  }
}
BENCHMARK(BM_SynthesizeMusicTrack)->Unit(benchmark::kMillisecond);

}  // namespace
