// Every number tile's digit reads on its stone: at least 4.5:1 against the body's colour, in
// both art sets, so the NEXT stone's small digit stays legible.
#include <gtest/gtest.h>

#include "art/pieces.h"

namespace gd::art {
namespace {

TEST(TileContrastTest, EveryDigitStandsOutFromItsStone) {
  for (int set : {1, 2}) {
    const Theme& t = theme(set);
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE("set " + std::to_string(set) + ", " + std::to_string(n));
      EXPECT_GE(contrastRatio(numeralInk(t.numbers[n - 1]), t.numbers[n - 1]), 4.5f);
    }
  }
}

struct Pair {
  Rgba a, b;
  float ratio;
};

TEST(TileContrastTest, TheRatioIsWcags) {
  const Pair pairs[] = {{{1, 1, 1, 1}, {0, 0, 0, 1}, 21},
                        {{1, 1, 1, 1}, {1, 1, 1, 1}, 1},
                        {hex(0x767676), {1, 1, 1, 1}, 4.54f}};
  for (const Pair& p : pairs) {
    EXPECT_NEAR(contrastRatio(p.a, p.b), p.ratio, 0.02f);
    EXPECT_NEAR(contrastRatio(p.b, p.a), p.ratio, 0.02f);
  }
}

}  // namespace
}  // namespace gd::art
