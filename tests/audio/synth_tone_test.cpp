// Notes mixed into a clip: a note sounds the same wherever it starts, however the mix is cut
// into slices, whether it is drawn once and reused or drawn where it sounds.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/synth/mix_buffer.h"
#include "audio/synth/tone.h"

namespace gd::synth {
namespace {

constexpr int kRate = 22050;

struct Case {
  const char* what;
  Wave wave;
  float seconds;  // gate length
};

const Case kCases[] = {
    {"short sine, drawn once", Wave::Sine, 0.1f},
    {"short square, drawn once", Wave::Square, 0.2f},
    {"long sine pad, drawn by slices", Wave::Sine, 2.5f},
    {"long triangle bass, drawn by slices", Wave::Triangle, 1.2f},
};

MixBuffer mixOne(const Tone& tone, std::size_t frames) {
  MixBuffer out(kRate, frames, true);
  const Tone tones[] = {tone};
  renderTones(tones, out);
  return out;
}

TEST(SynthTone, NoteIsTheSameWhereverItStarts) {
  // 1000 and 5000 frames in: neither on a block nor on a slice boundary of the mix.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Tone at0 = {0, c.seconds, 331, 0, c.wave, {0.01f, 0.2f, 0.6f, 0.2f}, 0.5f, 0, 0, 1};
    const auto frames = static_cast<std::size_t>((c.seconds + 0.5f) * kRate);
    const MixBuffer reference = mixOne(at0, frames);
    for (int shift : {1000, 5000}) {
      Tone later = at0;
      later.start = static_cast<float>(shift) / kRate;
      const MixBuffer moved = mixOne(later, frames + static_cast<std::size_t>(shift));
      for (std::size_t i = 0; i < frames; ++i) {
        ASSERT_EQ(moved.left[i + static_cast<std::size_t>(shift)], reference.left[i])
            << "frame " << i << " shifted by " << shift;
      }
    }
  }
}

TEST(SynthTone, LongSineFollowsItsPitchAcrossSlices) {
  // A held note with a flat sustain: after the attack and decay it is a plain sine of known
  // amplitude, with no jump where one slice of the mix ends and the next begins.
  const Tone pad = {0, 2.0f, 220, 0, Wave::Sine, {0.01f, 0.01f, 1.0f, 0.1f}, 1.0f, 0, 0, 1};
  const MixBuffer out = mixOne(pad, static_cast<std::size_t>(2.2f * kRate));
  const float gain = std::cos(0.78539816f);  // centre pan, averaged to mono: 1/sqrt(2)
  double worst = 0;
  for (int i = kRate / 10; i < kRate * 19 / 10; ++i) {
    const double expected = gain * std::sin(2.0 * M_PI * 220.0 * i / kRate);
    worst = std::max(worst, std::abs(out.left[static_cast<std::size_t>(i)] - expected));
  }
  EXPECT_LT(worst, 0.01);
}

}  // namespace
}  // namespace gd::synth
