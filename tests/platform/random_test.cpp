// The random source's saved state: restored, it draws what it would have drawn without the
// pause, with its count of draws; a text that is not a state is refused and changes nothing.

#include "platform/random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gd {
namespace {

std::vector<int> draws(Random& rng, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(rng.range(1, 99));
  return out;
}

TEST(RandomState, ARestoredSourceDrawsOnAsTheOriginal) {
  Random original(42);
  draws(original, 17);
  Random copy(7);
  ASSERT_TRUE(copy.restore(original.state()));
  EXPECT_EQ(copy.draws(), 17u);
  EXPECT_EQ(draws(copy, 50), draws(original, 50));
  EXPECT_EQ(copy.draws(), original.draws());
}

TEST(RandomState, ATextThatIsNotAStateIsRefused) {
  for (const std::string text : {"", "12", "12 abc", "x 1 2 3", "3 1 2 3 extra"}) {
    SCOPED_TRACE(text);
    Random rng(5);
    draws(rng, 3);
    const std::string before = rng.state();
    EXPECT_FALSE(rng.restore(text));
    EXPECT_EQ(rng.state(), before);
  }
}

TEST(RandomState, SeedingStartsTheCountAfresh) {
  Random rng(3);
  draws(rng, 4);
  rng.nextSeed();
  EXPECT_EQ(rng.draws(), 6u);
  rng.seed(9);
  EXPECT_EQ(rng.draws(), 0u);
  Random same(9);
  EXPECT_EQ(draws(rng, 10), draws(same, 10));
}

}  // namespace
}  // namespace gd
