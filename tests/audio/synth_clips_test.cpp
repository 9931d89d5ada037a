// The synthesised clips: every name the game asks for exists, sounds clean and stays in level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "audio/synth/synth.h"

namespace gd::synth {
namespace {

// Every clip the screens and the board ask for by name.
const char* const kEffects[] = {"click",   "select",   "shop",   "getcoin", "explosion", "bounce",
                                "level1",  "level5",   "level6", "level9",  "level11",   "gameover",
                                "applaud", "gamelose", "finish", "levelup", "wrong"};
const char* const kMusic[] = {"bg_music", "bg_music2", "bgmusic", "comic_voice"};

// Synthesising is the slow part under the sanitizers: each clip is made once for all tests.
const Pcm& clip(const std::string& name) {
  static std::map<std::string, Pcm> made;
  auto it = made.find(name);
  if (it == made.end()) {
    auto pcm = synthesize(name);
    EXPECT_TRUE(pcm.has_value()) << name;
    it = made.emplace(name, pcm.value_or(Pcm{})).first;
  }
  return it->second;
}

int peakOf(const Pcm& p) {
  int peak = 0;
  for (int16_t s : p.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

double rmsOf(const Pcm& p) {
  double sum = 0;
  for (int16_t s : p.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(p.samples.size(), 1))) / 32767.0;
}

double seconds(const Pcm& p) {
  return static_cast<double>(p.samples.size()) / p.channels / p.sampleRate;
}

// Zero crossings per second of the first channel over the opening stretch: the pitch of the
// first note, near enough.
double openingPitch(const Pcm& p, double span) {
  const auto frames = static_cast<std::size_t>(span * p.sampleRate);
  int crossings = 0;
  for (std::size_t i = 1; i < frames; ++i) {
    const int16_t a = p.samples[(i - 1) * p.channels];
    const int16_t b = p.samples[i * p.channels];
    if ((a < 0) != (b < 0)) ++crossings;
  }
  return crossings / (2.0 * span);
}

TEST(SynthClips, NamesTheGameAsksForAreAllClips) {
  auto names = clipNames();
  for (const char* n : kEffects) {
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_FALSE(isMusic(n)) << n;
  }
  for (const char* n : kMusic) {
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_TRUE(isMusic(n)) << n;
  }
  EXPECT_EQ(names.size(), std::size(kEffects) + std::size(kMusic));
}

TEST(SynthClips, UnknownNameHasNoClip) {
  for (const char* n : {"", "Click", "bg_music3", "level2", "open"}) {
    EXPECT_FALSE(synthesize(n).has_value()) << n;
    EXPECT_FALSE(isMusic(n)) << n;
  }
}

TEST(SynthClips, EffectsAreShortCleanAndClickFree) {
  for (const char* n : kEffects) {
    const Pcm& p = clip(n);
    SCOPED_TRACE(n);
    EXPECT_EQ(p.sampleRate, 44100);
    EXPECT_EQ(p.channels, 2);
    EXPECT_FALSE(p.loop);
    ASSERT_GE(p.samples.size(), 2u * 441);  // at least 10 ms
    EXPECT_EQ(p.samples.size() % 2, 0u);
    EXPECT_LT(seconds(p), 4.0);
    // Headroom under full scale, yet not timid.
    EXPECT_LE(peakOf(p), 26000);
    EXPECT_GE(peakOf(p), 16000);
    // The first and last few frames sit at silence: no click as the clip starts or stops.
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_LE(std::abs(p.samples[i]), 64) << "start " << i;
      EXPECT_LE(std::abs(p.samples[p.samples.size() - 1 - i]), 64) << "end " << i;
    }
  }
}

TEST(SynthClips, MusicLoopsLongAndSeamless) {
  for (const char* n : kMusic) {
    const Pcm& p = clip(n);
    SCOPED_TRACE(n);
    EXPECT_TRUE(p.loop);
    EXPECT_GE(seconds(p), 20.0);
    EXPECT_LE(seconds(p), 32.0);
    const std::size_t ch = static_cast<std::size_t>(p.channels);
    const std::size_t frames = p.samples.size() / ch;
    ASSERT_GT(frames, 1000u);
    for (std::size_t c = 0; c < ch; ++c) {
      // The jump from the last frame back to the first is no larger than the steps the track
      // takes anyway, and small against full scale.
      int largestStep = 0;
      for (std::size_t i = 1; i < frames; ++i) {
        largestStep =
            std::max(largestStep, std::abs(p.samples[i * ch + c] - p.samples[(i - 1) * ch + c]));
      }
      const int seam = std::abs(p.samples[(frames - 1) * ch + c] - p.samples[c]);
      EXPECT_LE(seam, largestStep) << "channel " << c;
      EXPECT_LE(seam, 1500) << "channel " << c;
    }
  }
}

TEST(SynthClips, LoudnessSitsInItsBand) {
  int quietestEffectPeak = 32767;
  for (const char* n : kEffects) {
    const double rms = rmsOf(clip(n));
    EXPECT_GT(rms, 0.03) << n;  // above -30 dBFS
    EXPECT_LT(rms, 0.45) << n;
    quietestEffectPeak = std::min(quietestEffectPeak, peakOf(clip(n)));
  }
  for (const char* n : kMusic) {
    const double rms = rmsOf(clip(n));
    EXPECT_GT(rms, 0.04) << n;
    EXPECT_LT(rms, 0.1) << n;
    // Music stays under the effects so they cut through it.
    EXPECT_LT(peakOf(clip(n)), quietestEffectPeak) << n;
  }
}

TEST(SynthClips, MergeChimesRiseWithTheTileLevel) {
  const char* const chimes[] = {"level1", "level5", "level6", "level9", "level11"};
  double previous = 0;
  for (const char* n : chimes) {
    const double pitch = openingPitch(clip(n), 0.04);
    EXPECT_GT(pitch, previous) << n;
    previous = pitch;
  }
}

TEST(SynthClips, SameNameGivesTheSameSamples) {
  for (const char* n : {"explosion", "applaud", "bgmusic"}) {
    auto again = synthesize(n);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->samples, clip(n).samples) << n;
  }
}

}  // namespace
}  // namespace gd::synth
