// A session's services: each engine's table hands out its own objects, a withdrawn one is gone,
// and asking for one that nobody provided stops the program instead of reaching a stray object.

#include "platform/services.h"

#include <gtest/gtest.h>

namespace gd {
namespace {

struct Profile {
  int coins = 0;
};
struct Sound {};

TEST(Services, EachTableHandsOutItsOwnObjectByType) {
  Services a, b;
  Profile pa, pb;
  Sound sound;
  a.provide(pa);
  a.provide(sound);
  b.provide(pb);
  EXPECT_EQ(&a.get<Profile>(), &pa);
  EXPECT_EQ(&b.get<Profile>(), &pb);
  EXPECT_EQ(a.find<Sound>(), &sound);
  EXPECT_EQ(b.find<Sound>(), nullptr);
}

TEST(Services, WithdrawTakesBackOnlyTheObjectProvided) {
  Services table;
  Profile first, second;
  table.provide(first);
  table.provide(second);  // a new round replaces the old one
  table.withdraw(first);  // the old one going late must not take the new one with it
  EXPECT_EQ(table.find<Profile>(), &second);
  table.withdraw(second);
  EXPECT_EQ(table.find<Profile>(), nullptr);
}

TEST(ServicesDeathTest, AServiceNobodyProvidedStopsLoudly) {
  Services table;
  EXPECT_DEATH(table.get<Profile>(), "no .*Profile.* provided to this session");
}

}  // namespace
}  // namespace gd
