// The final mix: the limiter keeps every sum under its ceiling and leaves quiet sums alone, and
// ten minutes of game audio (a music loop under a turn's effects, with loud moments of several
// effects at once) rendered offline through the same mix as the sound device clip nowhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "audio/synth/final_mix.h"
#include "audio/synth/synth.h"

namespace gd::synth {
namespace {

constexpr DeviceFormat kDevice{44100, 2};

std::vector<int16_t> limit(Limiter& limiter, const std::vector<int32_t>& sum) {
  std::vector<int16_t> out(sum.size());
  limiter.apply(sum.data(), sum.size() / 2, out.data());
  return out;
}

TEST(Limiter, QuietSumsPassUnchanged) {
  Limiter limiter(kDevice);
  const std::vector<int32_t> sum = {0, 1, -1, 12'000, -31'000, 31'000, 30'999, -7};
  const std::vector<int16_t> out = limit(limiter, sum);
  EXPECT_EQ(std::vector<int32_t>(out.begin(), out.end()), sum);
  EXPECT_EQ(limiter.limited(), 0u);
}

TEST(Limiter, ALoudFrameIsTurnedDownOnBothSidesAndTheGainComesBack) {
  Limiter limiter(kDevice);
  // One frame at twice full scale on the left, a quiet right beside it; then quiet frames.
  std::vector<int32_t> sum = {65'000, 10'000};
  for (int i = 0; i < 44'100; ++i) sum.insert(sum.end(), {10'000, -10'000});
  const std::vector<int16_t> out = limit(limiter, sum);
  EXPECT_LE(out[0], Limiter::kCeiling);
  EXPECT_GE(out[0], Limiter::kCeiling - 2);
  EXPECT_NEAR(out[1], 10'000 * Limiter::kCeiling / 65'000.0, 2) << "the sides move together";
  EXPECT_LT(out[2], 10'000) << "the gain comes back smoothly, not at once";
  EXPECT_GT(out[2], out[1]);
  // Well past the release time the sum is passed as it is again.
  EXPECT_EQ(out[out.size() - 2], 10'000);
  EXPECT_EQ(out.back(), -10'000);
}

TEST(Limiter, NoSumOfAnySizeClips) {
  Limiter limiter(kDevice);
  std::mt19937 random(5);
  std::uniform_int_distribution<int32_t> any(-400'000, 400'000);
  std::vector<int32_t> sum(20'000);
  for (int32_t& s : sum) s = any(random);
  for (int16_t s : limit(limiter, sum)) EXPECT_LE(std::abs(static_cast<int>(s)), Limiter::kCeiling);
}

// ---- Ten minutes of play, offline ---------------------------------------------------------

const Pcm& clip(const std::string& name) {
  static std::map<std::string, Pcm> made;
  auto it = made.find(name);
  if (it == made.end()) it = made.emplace(name, synthesize(name).value()).first;
  return it->second;
}

// A turn's sounds: the cave music all along, a placement every second or two with what it
// sets off, and now and then a loud moment of several effects at once (a bomb that frees coins
// and reaches a rank).
struct Cue {
  std::size_t frame;
  std::string clip;
};

std::vector<Cue> tenMinutesOfPlay() {
  std::mt19937 random(27);
  std::uniform_real_distribution<double> turn(0.8, 2.2);
  std::uniform_int_distribution<int> roll(0, 99);
  const char* merges[] = {"level1", "level5", "level6", "level9", "level11"};
  std::vector<Cue> cues;
  const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * 44'100); };
  for (double t = 0.5; t < 600; t += turn(random)) {
    cues.push_back({at(t), "select"});
    const int r = roll(random);
    if (r < 45) cues.push_back({at(t + 0.05), merges[r % 5]});
    if (r < 15) cues.push_back({at(t + 0.1), "getcoin"});
    if (r >= 90) {
      for (const char* loud : {"explosion", "getcoin", "levelup", "applaud"}) {
        cues.push_back({at(t + 0.02), loud});
      }
    }
  }
  std::sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.frame < b.frame; });
  return cues;
}

struct Played {
  uint64_t clippedBefore = 0;  // samples whose sum passed full scale: clamped without a limiter
  uint64_t clipped = 0;        // samples at full scale through the final mix
  uint64_t limited = 0;
  double energyBefore = 0, energy = 0;  // sums of squares, without and with the limiter
};

Played play(const std::vector<Cue>& cues, std::size_t frames) {
  constexpr std::size_t kChunk = 1024;
  FinalMix mix(kDevice);
  std::vector<Stream> streams;
  const Pcm& music = clip("bgmusic");
  streams.push_back({1, &music, 0, deviceFrames(music, kDevice), true});
  std::vector<Stream> shadow = streams;  // the same voices, summed without the limiter
  std::vector<int16_t> out(kChunk * 2);
  std::vector<int32_t> sum(kChunk * 2);
  Played played;
  std::size_t next = 0;
  for (std::size_t done = 0; done < frames; done += kChunk) {
    for (; next < cues.size() && cues[next].frame < done + kChunk; ++next) {
      const Pcm& pcm = clip(cues[next].clip);
      const Stream s{next + 2, &pcm, 0, deviceFrames(pcm, kDevice), false};
      streams.push_back(s);
      shadow.push_back(s);
    }
    mix.render(streams, kChunk, out.data());
    std::fill(sum.begin(), sum.end(), 0);
    sumStreams(shadow, kDevice, kChunk, sum.data());
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] >= 32767 || out[i] <= -32767) ++played.clipped;
      if (sum[i] > 32767 || sum[i] < -32768) ++played.clippedBefore;
      played.energyBefore += static_cast<double>(sum[i]) * sum[i];
      played.energy += static_cast<double>(out[i]) * out[i];
    }
  }
  played.limited = mix.limiter().limited();
  return played;
}

TEST(FinalMix, TenMinutesOfPlayClipNowhere) {
  const std::size_t frames = 600 * 44'100;
  const Played played = play(tenMinutesOfPlay(), frames);
  std::cout << "10 minutes of play: " << played.clippedBefore
            << " samples past full scale in the sum (clipped without the limiter), "
            << played.clipped << " clipped through the final mix, " << played.limited
            << " turned down, energy kept " << played.energy / played.energyBefore << "\n";
  EXPECT_EQ(played.clipped, 0u);
  // The loud moments of the scenario do pass full scale, so the limiter is what keeps them in.
  EXPECT_GT(played.clippedBefore, 0u);
  EXPECT_GT(played.limited, 0u);
}

}  // namespace
}  // namespace gd::synth
