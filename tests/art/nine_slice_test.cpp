// Panel frames keep their corners and borders at every size: drawn as nine slices, a wide thin
// bar and a tall panel have the same gold border on all four sides and the same smooth corner.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "art/art.h"
#include "art/panel_frame.h"

namespace gd::art {
namespace {

uint32_t alphaAt(const Image& img, int x, int y) {
  return img.pixels[static_cast<size_t>(y) * img.width + x] >> 24;
}

// How many pixels of gold (red high, blue low) run in from the edge along a line.
int goldRun(const Image& img, int x, int y, int dx, int dy) {
  int n = 0;
  for (; x >= 0 && y >= 0 && x < img.width && y < img.height; x += dx, y += dy, ++n) {
    const uint32_t p = img.pixels[static_cast<size_t>(y) * img.width + x];
    const int r = p & 0xff, b = (p >> 16) & 0xff;
    if (alphaAt(img, x, y) > 128 && !(r > 200 && b < 120)) break;
  }
  return n;
}

struct FrameSize {
  int width, height;
  float density;
};
// A heads-up bar, a big panel, a thin plate, a square, at a desktop's and a phone's density.
constexpr FrameSize kSizes[] = {
    {690, 134, 128}, {614, 691, 128}, {346, 35, 69.3f}, {300, 300, 69.3f}, {1200, 90, 138.7f}};

TEST(NineSliceTest, TheBorderIsEquallyThickOnEverySideAtEverySize) {
  for (const FrameSize& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    const auto img = drawNineSlice("ui_panel", s.width, s.height, s.density);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, s.width);
    ASSERT_EQ(img->height, s.height);
    const int border = static_cast<int>(std::lround(panel::kBorder * s.density));
    const int mx = s.width / 2, my = s.height / 2;
    for (int run : {goldRun(*img, mx, 0, 0, 1), goldRun(*img, mx, s.height - 1, 0, -1),
                    goldRun(*img, 0, my, 1, 0), goldRun(*img, s.width - 1, my, -1, 0)}) {
      EXPECT_NEAR(run, border, 1);
    }
  }
}

TEST(NineSliceTest, CornersAreRoundSmoothAndTheSameHoweverTheFrameIsStretched) {
  const float density = 128;
  const auto wide = drawNineSlice("ui_panel", 900, 200, density);
  const auto tall = drawNineSlice("ui_panel", 200, 900, density);
  ASSERT_TRUE(wide && tall);
  // The very corner is outside the rounded shape; partly covered pixels smooth its curve.
  EXPECT_EQ(alphaAt(*wide, 0, 0), 0u);
  int partial = 0;
  const int corner = static_cast<int>((panel::kBorder + panel::kRadius) * density);
  for (int y = 0; y < corner; ++y) {
    for (int x = 0; x < corner; ++x) {
      const uint32_t a = alphaAt(*wide, x, y);
      if (a > 0 && a < 255) ++partial;
      EXPECT_EQ(wide->pixels[static_cast<size_t>(y) * wide->width + x] >> 24,
                tall->pixels[static_cast<size_t>(y) * tall->width + x] >> 24);
    }
  }
  EXPECT_GT(partial, corner / 2) << "the corner's curve is antialiased";
  // The corners mirror each other.
  for (int i = 0; i < corner; ++i) {
    EXPECT_EQ(alphaAt(*wide, i, i), alphaAt(*wide, wide->width - 1 - i, wide->height - 1 - i));
  }
}

TEST(NineSliceTest, OnlyFramesAreNineSlicesAndBadSizesDrawNothing) {
  EXPECT_TRUE(isNineSlice("ui_panel"));
  EXPECT_FALSE(isNineSlice("ui_button"));
  EXPECT_FALSE(drawNineSlice("ui_button", 100, 100, 100));
  EXPECT_FALSE(drawNineSlice("ui_panel", 0, 100, 100));
  EXPECT_FALSE(drawNineSlice("ui_panel", 100, 100, 0));
  // A plate thinner than its corners still ends in half circles, transparent at its corners.
  const auto thin = drawNineSlice("ui_panel", 400, 20, 128);
  ASSERT_TRUE(thin);
  EXPECT_EQ(alphaAt(*thin, 0, 0), 0u);
  EXPECT_EQ(alphaAt(*thin, 200, 10), 255u);
}

// What the layout test measures by is what is drawn: inside the text area is the fill, and the
// outline's edge is where the picture ends.
TEST(NineSliceTest, TextAreaAndOutlineMatchThePicture) {
  const float density = 100;
  const auto img = drawNineSlice("ui_panel", 500, 300, density);
  ASSERT_TRUE(img);
  const float w = 5, h = 3;
  for (int y = 2; y < 300; y += 7) {
    for (int x = 2; x < 500; x += 7) {
      const float px = (x + 0.5f) / density, py = (y + 0.5f) / density;
      if (*textArea("ui_panel", px, py, w, h) < -0.02f) {
        EXPECT_EQ(alphaAt(*img, x, y), 255u);
      }
      if (*frameOutline("ui_panel", px, py, w, h) > 0.02f) {
        EXPECT_EQ(alphaAt(*img, x, y), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace gd::art
