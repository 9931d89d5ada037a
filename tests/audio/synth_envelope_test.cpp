// Note envelopes: every note rises from silence and falls back to it, whatever its shape.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/synth/envelope.h"

namespace gd::synth {
namespace {

struct Case {
  const char* what;
  Adsr adsr;
  float gate;  // seconds
};

const Case kCases[] = {
    {"pluck", {0.003f, 0.3f, 0.0f, 0.1f}, 0.3f},
    {"held pad", {0.25f, 0.5f, 0.7f, 0.6f}, 2.0f},
    {"gate shorter than the attack", {0.2f, 0.1f, 0.5f, 0.2f}, 0.05f},
    {"no release", {0.01f, 0.1f, 0.0f, 0.0f}, 0.1f},
};

TEST(SynthEnvelope, StartsAndEndsSilentWithoutJumps) {
  constexpr int kRate = 44100;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const int gate = static_cast<int>(c.gate * kRate);
    Envelope env(c.adsr, gate, kRate);
    ASSERT_GE(env.length(), gate);
    std::vector<float> gains(static_cast<std::size_t>(env.length()));
    env.fill(0, env.length(), gains.data());
    EXPECT_EQ(gains.front(), 0.0f);
    EXPECT_LT(gains.back(), 1e-3f);
    float largestStep = 0;
    for (std::size_t i = 1; i < gains.size(); ++i) {
      EXPECT_GE(gains[i], 0.0f);
      EXPECT_LE(gains[i], 1.0f);
      largestStep = std::max(largestStep, std::fabs(gains[i] - gains[i - 1]));
    }
    // No step larger than a 1 ms ramp would take: no clicks inside the note either.
    EXPECT_LT(largestStep, 1.0f / 44.0f);
  }
}

TEST(SynthEnvelope, AnyStretchMatchesTheWholeNote) {
  Envelope env({0.01f, 0.2f, 0.5f, 0.3f}, 20000, 44100);
  std::vector<float> whole(static_cast<std::size_t>(env.length()));
  env.fill(0, env.length(), whole.data());
  for (int from : {0, 300, 441, 9000, 19990, env.length() - 7}) {
    std::vector<float> part(7);
    env.fill(from, 7, part.data());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(part[i], whole[from + i]) << from + i;
  }
}

}  // namespace
}  // namespace gd::synth
