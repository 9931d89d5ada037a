// Start-up cost of the synthesised sounds: every clip must be made in well under 50 ms.

#include <benchmark/benchmark.h>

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

void BM_SynthesizeMusicTrack(benchmark::State& state) {
  for (auto _ : state) {
    auto pcm = gd::synth::synthesize("bgmusic");
    benchmark::DoNotOptimize(pcm);
  }
}
BENCHMARK(BM_SynthesizeMusicTrack)->Unit(benchmark::kMillisecond);

}  // namespace
