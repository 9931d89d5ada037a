// The game's 9:16 screen in windows of every shape, with and without room for the notice
// strip under it.
#include "window/letterbox.h"

#include <gtest/gtest.h>

namespace gd {
namespace {

struct Case {
  int width, height;
  float below;        // the strip under the screen, in screen points
  float scale, x, y;  // the expected fit
};

constexpr float kW = 720, kH = 1280;
const Case kCases[] = {
    {720, 1280, 0, 1, 0, 0},            // the screen's own shape
    {390, 844, 0, 390 / kW, 0, 75.8f},  // a tall phone: as wide as the window, centred
    {1366, 768, 0, 0.6f, 467, 0},       // a landscape laptop: as tall, bars at the sides
    // A tall phone has room for the strip in the bar below: nothing moves.
    {390, 844, 90, 390 / kW, 0, 75.8f},
    // A window of the screen's own shape has none: the screen shrinks and moves up.
    {720, 1280, 90, 1280 / (kH + 90), (720 - kW * 1280 / (kH + 90)) / 2, 0},
};

TEST(LetterboxTest, FitsTheScreenAndLeavesRoomForTheStripBelow) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " below " +
                 std::to_string(c.below));
    const Letterbox b = Letterbox::fit(c.width, c.height, kW, kH, c.below);
    EXPECT_NEAR(b.scale, c.scale, 1e-3f);
    EXPECT_NEAR(b.x, c.x, 0.5f);
    EXPECT_NEAR(b.y, c.y, 0.5f);
    EXPECT_NEAR(b.width, kW * b.scale, 0.01f);
    EXPECT_NEAR(b.height, kH * b.scale, 0.01f);
    // The whole screen and the strip under it lie in the window.
    EXPECT_GE(b.x, -0.01f);
    EXPECT_LE(b.x + b.width, c.width + 0.01f);
    EXPECT_LE(b.y + b.height + c.below * b.scale, c.height + 0.5f);
  }
}

// A notched phone: the screen, and the strip under it, keep inside the part between the notch
// and the home bar, as wide as the phone, centred there.
TEST(LetterboxTest, FitsInsideTheSafeArea) {
  const SafeInsets safe{47, 0, 34, 0};
  for (float below : {0.0f, 90.0f}) {
    SCOPED_TRACE(below);
    const Letterbox b = Letterbox::fit(390, 844, kW, kH, below, safe);
    EXPECT_NEAR(b.scale, 390 / kW, 1e-3f);
    EXPECT_NEAR(b.x, 0, 0.01f);
    const float used = b.height + below * b.scale;
    EXPECT_NEAR(b.y, safe.top + (844 - safe.top - safe.bottom - used) / 2, 0.5f);
    EXPECT_GE(b.y, safe.top - 0.01f);
    EXPECT_LE(b.y + used, 844 - safe.bottom + 0.01f);
  }
  // Insets at the sides of a landscape window, as tall as it leaves room for.
  const Letterbox side = Letterbox::fit(1366, 768, kW, kH, 0, {0, 60, 0, 100});
  EXPECT_NEAR(side.scale, 0.6f, 1e-3f);
  EXPECT_NEAR(side.x, 100 + (1366 - 160 - 432) / 2.0f, 0.5f);
}

TEST(LetterboxTest, WindowPointsMapToScreenPoints) {
  const Letterbox b = Letterbox::fit(720, 1280, kW, kH, 90);
  const ScreenPoint corner = b.toScreen(b.x, b.y);
  EXPECT_NEAR(corner.x, 0, 1e-3f);
  EXPECT_NEAR(corner.y, 0, 1e-3f);
  const ScreenPoint far = b.toScreen(b.x + b.width, b.y + b.height);
  EXPECT_NEAR(far.x, kW, 1e-2f);
  EXPECT_NEAR(far.y, kH, 1e-2f);
  // A tap on the strip falls under the screen, on nothing of the game's.
  EXPECT_GT(b.toScreen(360, 1275).y, kH);
}

}  // namespace
}  // namespace gd
