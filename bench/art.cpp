// Drawing cost of the procedural art: every template of one art set (tiles and board pieces)
// plus the shared interface pieces and big pictures, at the window's 100 px per unit.
#include <benchmark/benchmark.h>

#include <string>

#include "art/art.h"

namespace {

std::vector<std::string> namesOf(const std::string& suffix) {
  std::vector<std::string> out;
  for (const std::string& n : gd::art::templateNames()) {
    const bool inSet = (n[0] == 'j' || n[0] == 'g') && (n.ends_with("_1") || n.ends_with("_2"));
    if (suffix.empty() ? !inSet : inSet && n.ends_with(suffix)) out.push_back(n);
  }
  return out;
}

void drawAll(benchmark::State& state, const std::string& suffix) {
  const std::vector<std::string> names = namesOf(suffix);
  for (auto _ : state) {
    for (const std::string& n : names) benchmark::DoNotOptimize(gd::art::drawTemplate(n, 100));
  }
  state.counters["templates"] = static_cast<double>(names.size());
}

void BM_ArtSet1(benchmark::State& state) {
  drawAll(state, "_1");
}
void BM_ArtSet2(benchmark::State& state) {
  drawAll(state, "_2");
}
void BM_ArtShared(benchmark::State& state) {
  drawAll(state, "");
}

// One number tile, the template drawn most often.
void BM_ArtOneTile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gd::art::drawTemplate("j5_2", 100));
}

BENCHMARK(BM_ArtSet1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArtSet2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArtShared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArtOneTile)->Unit(benchmark::kMicrosecond);

}  // namespace
