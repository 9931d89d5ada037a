// The drawn picture on a tall phone and with a notice: the background and the bars at the top
// and the bottom reach the window's edges, and the notice sits under the game's screen.
#include "window/scene_drawer.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/scene_fixture.h"
#include "window/surface_target.h"

namespace gd::testing {
namespace {

// The drawing's pixel at (x, y).
SDL_Color at(SurfaceTarget& target, int x, int y) {
  const uint32_t p = target.pixels()[static_cast<std::size_t>(y) * target.width() + x];
  return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
}

bool near(SDL_Color a, SDL_Color b, int by) {
  return std::abs(a.r - b.r) <= by && std::abs(a.g - b.g) <= by && std::abs(a.b - b.b) <= by;
}

class SceneDrawerTest : public SceneFixture {
 protected:
  // Draws the scene as it stands into `target`, with `notice` under it, the game's screen inside
  // the `safe` area.
  Letterbox draw(SurfaceTarget& target, const std::string& notice = "", SafeInsets safe = {}) {
    SceneDrawer drawer(target.renderer(), log_);
    const Camera& cam = engine().camera();
    const float below = notice.empty() ? 0 : drawer.noticeHeight(notice, cam.screenWidth);
    const Letterbox box = Letterbox::fit(target.width(), target.height(), cam.screenWidth,
                                         cam.screenHeight, below, safe);
    drawer.collect(engine(), box, target.width(), target.height());
    drawer.render(notice);
    return box;
  }
  Log log_;
};

// The bars' plain dark gradient, as a window with nothing over its bands shows it.
SDL_Color band(int y, int height) {
  const float t = static_cast<float>(y) / static_cast<float>(height);
  auto lerp = [t](int a, int b) { return static_cast<Uint8>(a + (b - a) * t); };
  return {lerp(22, 6), lerp(14, 4), lerp(38, 12), 255};
}

// With a notch and a home bar too (the safe area 47 and 34 pixels in), the screen keeps inside
// the safe area and the drawing still reaches the edges.
TEST_F(SceneDrawerTest, OnATallPhoneNothingIsLeftOfTheBands) {
  seedInt("firstPlay", 1);
  for (const SafeInsets safe : {SafeInsets{}, SafeInsets{47, 0, 34, 0}}) {
    SCOPED_TRACE(safe.top);
    for (const char* scene : {"level1", "MainMenu"}) {
      SCOPED_TRACE(scene);
      open(scene);
      runSeconds(1.5);
      SurfaceTarget target(390, 844);
      ASSERT_TRUE(target.renderer());
      const Letterbox box = draw(target, "", safe);
      ASSERT_GT(box.y, 50) << "the phone is taller than the game's screen";
      const int top = static_cast<int>(box.y), bottom = static_cast<int>(box.y + box.height);
      EXPECT_GE(top, safe.top);
      EXPECT_LE(bottom, 844 - safe.bottom);
      int bare = 0;
      for (int y : {0, 10, top - 2, bottom + 2, 834, 843}) {
        for (int x : {20, 195, 370}) bare += near(at(target, x, y), band(y, 844), 3) ? 1 : 0;
      }
      EXPECT_EQ(bare, 0) << "points of the bands above and below show the empty bars";
    }
  }
}

TEST_F(SceneDrawerTest, TheNoticeSitsUnderTheScreenInAWindowOfItsShape) {
  seedInt("firstPlay", 1);
  open("level13");
  runSeconds(1.5);
  SurfaceTarget noticed(720, 1280);
  ASSERT_TRUE(noticed.renderer());
  const Letterbox box = draw(noticed, "This copy will not save your progress.");
  ASSERT_LT(box.y + box.height, 1240) << "the screen made room for the notice";
  const SDL_Color red{120, 24, 36, 255};
  const int under = static_cast<int>(box.y + box.height) + 4;
  EXPECT_TRUE(near(at(noticed, 8, under), red, 40));
  // Over the game's screen (its goal and moves at the bottom), the notice is nowhere.
  for (int y = 0; y < static_cast<int>(box.y + box.height) - 2; y += 16) {
    EXPECT_FALSE(near(at(noticed, 8, y), red, 10)) << "row " << y;
  }
}

}  // namespace
}  // namespace gd::testing
