// The session's bound objects: uses nest and bring back what they replaced; a use that ends
// out of order stops the program instead of leaving a dangling binding behind.

#include "platform/bound.h"

#include <gtest/gtest.h>

#include <memory>

namespace gd {
namespace {

struct Profile {
  int coins = 0;
};

TEST(Bound, UsesNestAndEachEndBringsBackTheOneBefore) {
  EXPECT_EQ(Bound<Profile>::find(), nullptr);
  Profile outer, inner;
  {
    Bound<Profile>::Use a(outer);
    {
      Bound<Profile>::Use b(inner);
      EXPECT_EQ(&Bound<Profile>::get("profile"), &inner);
    }
    EXPECT_EQ(&Bound<Profile>::get("profile"), &outer);
  }
  EXPECT_EQ(Bound<Profile>::find(), nullptr);
}

TEST(BoundDeathTest, AUseEndedBeforeALaterOneStopsLoudly) {
  EXPECT_DEATH(
      {
        auto first = std::make_unique<Profile>();
        auto a = std::make_unique<Bound<Profile>::Use>(*first);
        Profile second;
        Bound<Profile>::Use b(second);
        a.reset();  // out of order: b would later bring back a freed profile
      },
      "binding ended while a later one was still bound");
}

TEST(BoundDeathTest, ReachingOutsideEverySessionStopsLoudly) {
  EXPECT_DEATH(Bound<Profile>::get("the profile"), "the profile used outside a game session");
}

}  // namespace
}  // namespace gd
