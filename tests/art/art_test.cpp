/*
 * Draws the art templates and measures their pixels, so no reference pictures are needed.
 * expectedTemplates holds a hand-written catalogue that the names and sizes are checked against,
 * and small helpers read alpha or colour out of the packed pixels. The colour test reduces each
 * number tile to one mean colour, passes it through colour blindness matrices and compares the
 * results in Oklab. The edge test walks inwards from the cell borders and compares the wall depths
 * it counts in pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "art/art.h"
#include "art/canvas.h"

namespace gd::art {
namespace {

uint32_t alphaAt(const Image& img, int x, int y) {
  // Pixels lie row after row with alpha in the top byte; the cast makes the index a size_t before
  // the multiplication.
  return img.pixels[static_cast<size_t>(y) * img.width + x] >> 24;
}

Rgba colourOf(uint32_t p) {
  // Red is the lowest byte, so 0xff0000ff reads as {1, 0, 0, 1}; the pixel's own alpha is dropped.
  return {(p & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f, 1};
}

// The names the game composes, with their natural sizes in world units.
std::map<std::string, Size> expectedTemplates() {
  std::map<std::string, Size> out;
  for (const char* set : {"_1", "_2"}) {
    // Adds one square template under the current suffix, so sq("j7", 1.28f) in the first pass
    // yields "j7_1". A set has 31 names; the two sets and the 33 names after them make 95.
    auto sq = [&](const std::string& n, float s) { out[n + set] = {s, s}; };
    for (int n = 1; n <= 10; ++n) sq("j" + std::to_string(n), 1.28f);
    for (int code : {101, 102, 103, 200, 201, 202, 1001}) sq("j" + std::to_string(code), 1.28f);
    sq("g10", 0.64f);
    sq("g10bg", 0.32f);
    for (int type : {1, 2, 3, 5, 6, 7, 11, 13, 14, 16, 111, 112}) {
      sq("g" + std::to_string(type), 0.64f);
    }
  }
  out["ui_panel"] = {1, 1};
  out["ui_button"] = {1, 0.4f};
  out["ui_button_round"] = {0.5f, 0.5f};
  out["ui_badge"] = {0.2f, 0.2f};
  out["ui_count"] = {0.6f, 0.34f};
  out["ui_coin"] = {0.3f, 0.3f};
  out["ui_star"] = {0.3f, 0.3f};
  out["ui_lock"] = {0.3f, 0.3f};
  out["ui_white"] = {0.1f, 0.1f};
  out["ui_select"] = {0.64f, 0.64f};
  out["ui_hand"] = {0.5f, 0.5f};
  for (const char* icon : {"music", "music_off", "sound", "sound_off", "help", "pause", "back",
                           "shop", "video", "trophy", "rank", "levels", "home"}) {
    out[std::string("ui_icon_") + icon] = {0.5f, 0.5f};
  }
  out["fx_explode"] = {0.64f, 0.64f};
  out["fx_sparkle"] = {0.64f, 0.64f};
  out["fx_plus"] = {0.3f, 0.3f};
  out["bg_menu"] = {5.625f, 10};
  out["ui_logo"] = {4, 1.2f};
  for (int i = 1; i <= 4; ++i) out["comic_" + std::to_string(i)] = {4.5f, 6};
  return out;
}

TEST(Templates, CatalogueIsExactlyTheNamesTheGameUses) {
  const std::map<std::string, Size> expected = expectedTemplates();
  const std::vector<std::string> names = templateNames();
  // No name may come twice, so the count compared next is one of distinct names.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.size(), expected.size());
  for (const auto& [name, size] : expected) {
    const std::optional<Size> got = naturalSize(name);
    ASSERT_TRUE(got) << name;
    EXPECT_FLOAT_EQ(got->w, size.w) << name;
    EXPECT_FLOAT_EQ(got->h, size.h) << name;
  }
}

TEST(Templates, EveryTemplateDrawsAtItsNaturalSizeWithVisiblePixels) {
  // 23 pixels per unit leaves fractions that have to be rounded: 1.28 * 23 = 29.44 gives 29, 0.64
  // * 23 = 14.72 gives 15.
  for (int ppu : {100, 23}) {
    for (const std::string& name : templateNames()) {
      const Size s = *naturalSize(name);
      const std::optional<Image> img = drawTemplate(name, ppu);
      ASSERT_TRUE(img) << name;
      EXPECT_EQ(img->width, std::max(1L, std::lround(s.w * ppu))) << name;
      EXPECT_EQ(img->height, std::max(1L, std::lround(s.h * ppu))) << name;
      ASSERT_EQ(img->pixels.size(), static_cast<size_t>(img->width) * img->height) << name;
      size_t visible = 0;
      for (uint32_t p : img->pixels) visible += (p >> 24) > 16;
      // More than one pixel in fifty has to be clearly there: over 327 of the 16,384 in a 128 by
      // 128 tile.
      EXPECT_GT(visible, img->pixels.size() / 50) << name << " at " << ppu;
    }
  }
}

TEST(Templates, UnknownNamesAndBadScalesGiveNothing) {
  // Near misses: a number and a set past the range, a missing suffix, a capital, a gap in the
  // types, an unknown picture and a trailing space.
  for (const char* name : {"", "j11_2", "j1_3", "j1", "J1_2", "g4_1", "ui_nope", "j1_2 "}) {
    EXPECT_FALSE(drawTemplate(name, 100)) << name;
    EXPECT_FALSE(naturalSize(name)) << name;
  }
  EXPECT_FALSE(drawTemplate("j1_2", 0));
  EXPECT_FALSE(drawTemplate("j1_2", -5));
  EXPECT_FALSE(drawTemplate("bg_menu", 1001));  // would need gigabytes
  // The width alone would be about six billion pixels, more than a 32-bit int can hold.
  EXPECT_FALSE(drawTemplate("bg_menu", 1 << 30));
}

TEST(Templates, TinyScaleStillGivesAPixel) {
  // 0.1 units at one pixel per unit round to 0, so the lower bound of one pixel has to step in.
  const Image img = *drawTemplate("ui_white", 1);
  EXPECT_EQ(img.width, 1);
  EXPECT_EQ(img.height, 1);
}

TEST(Templates, WhiteIsOpaqueWhiteForTinting) {
  const Image img = *drawTemplate("ui_white", 100);
  for (uint32_t p : img.pixels) ASSERT_EQ(p, 0xffffffffu);
}

TEST(Templates, DrawingIsRepeatable) {
  // Any random grain has to come from a fixed seed for two draws to match pixel for pixel.
  EXPECT_EQ(drawTemplate("j7_1", 50)->pixels, drawTemplate("j7_1", 50)->pixels);
  EXPECT_EQ(drawTemplate("g7_2", 50)->pixels, drawTemplate("g7_2", 50)->pixels);
}

TEST(Templates, TheTwoSetsLookDifferent) {
  for (const char* base : {"j1", "j5", "j101", "j200", "j1001", "g7", "g10", "g10bg"}) {
    const Image a = *drawTemplate(std::string(base) + "_1", 50);
    const Image b = *drawTemplate(std::string(base) + "_2", 50);
    size_t differ = 0, visible = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
      // Skips pixels that are clear in both sets, which would otherwise count as alike and let a
      // wide margin hide a real difference. The shift binds tighter than the comparison.
      if ((a.pixels[i] | b.pixels[i]) >> 24 == 0) continue;
      ++visible;
      differ += a.pixels[i] != b.pixels[i];
    }
    EXPECT_GT(differ, visible / 2) << base;
  }
}

// The colour a player sees a tile as: the mean of its opaque pixels, leaving out the white
// numeral and highlights and the dark outlines.
Rgba dominantColour(const Image& img) {
  Rgba sum{0, 0, 0, 1};
  float n = 0;
  for (uint32_t p : img.pixels) {
    // Half-clear edge pixels are left out, so only the solid body of the tile is averaged.
    if ((p >> 24) < 250) continue;
    const Rgba c = colourOf(p);
    const float lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
    // Bright and nearly grey is taken for white, very dark for outline: (0.95, 0.93, 0.91) is left
    // out, while pale yellow (1, 1, 0.89) stays because its channels spread by 0.11.
    if ((lo > 0.88f && hi - lo < 0.06f) || hi < 0.15f) continue;
    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
    ++n;
  }
  // Needs at least one counted pixel, since n divides the sums.
  return {sum.r / n, sum.g / n, sum.b / n, 1};
}

// The sRGB curve: a straight piece near black and a power above it. toSrgb is its inverse, and the
// matrices are applied between the two.
float toLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float toSrgb(float c) {
  // The matrices have negative entries that can push a channel just under 0: pure green through
  // kProtan gives a blue of -0.00401.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// Dichromat vision after Vienot, Brettel and Mollon (1999), on linear RGB.
Rgba simulate(Rgba c, const float (&m)[3][3]) {
  const float v[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
  float o[3];
  for (int i = 0; i < 3; ++i) o[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return {toSrgb(o[0]), toSrgb(o[1]), toSrgb(o[2]), 1};
}

// Straight-line distance in Oklab, a space laid out so that equal steps look about equally large.
float distance(Lab x, Lab y) {
  return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                   (x.b - y.b) * (x.b - y.b));
}

TEST(Numbers, TenNumbersKeepApartInColourAndLightnessAlsoForColourBlindPlayers) {
  static const float kNormal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Rows one and two are equal, so red and green come out the same and only two dimensions of
  // colour remain. Each row sums to 1, which leaves greys as they were; both hold for kDeutan too.
  static const float kProtan[3][3] = {
      {0.11238f, 0.88762f, 0}, {0.11238f, 0.88762f, 0}, {0.00401f, -0.00401f, 1}};
  static const float kDeutan[3][3] = {
      {0.29275f, 0.70725f, 0}, {0.29275f, 0.70725f, 0}, {-0.02234f, 0.02234f, 1}};
  for (int set : {1, 2}) {
    std::vector<Rgba> dominant;
    for (int n = 1; n <= 10; ++n) {
      dominant.push_back(
          dominantColour(*drawTemplate("j" + std::to_string(n) + "_" + std::to_string(set), 64)));
    }
    float lightMin = 1, lightMax = 0;
    for (const Rgba& c : dominant) {
      lightMin = std::min(lightMin, oklab(c).l);
      lightMax = std::max(lightMax, oklab(c).l);
    }
    EXPECT_GT(lightMax - lightMin, 0.3f) << "set " << set;
    for (int i = 0; i < 10; ++i) {
      // Starting past i takes each of the 45 pairs once, and each pair is compared under three
      // kinds of vision.
      for (int j = i + 1; j < 10; ++j) {
        for (const auto* vision : {&kNormal, &kProtan, &kDeutan}) {
          const float d = distance(oklab(simulate(dominant[i], *vision)),
                                   oklab(simulate(dominant[j], *vision)));
          EXPECT_GT(d, 0.05f) << "set " << set << ": " << i + 1 << " vs " << j + 1;
        }
        // Neighbouring numbers, the ones that sit side by side before a merge, also differ
        // in plain lightness.
        if (j == i + 1) {
          EXPECT_GT(std::abs(oklab(dominant[i]).l - oklab(dominant[j]).l), 0.04f)
              << "set " << set << ": " << i + 1 << " vs " << j + 1;
        }
      }
    }
  }
}

// How many rock pixels (alpha above half) lie between `from` and the first open pixel, walking
// inwards from a cell border.
int rockDepth(const Image& img, int x, int y, int dx, int dy) {
  int depth = 0;
  // The bounds are tested before alphaAt reads the pixel. Only alpha over 200 of 255 counts, so
  // the soft rim of a wall ends the walk; a line of solid rock gives the full length of the image.
  while (x >= 0 && y >= 0 && x < img.width && y < img.height && alphaAt(img, x, y) > 200) {
    ++depth;
    x += dx;
    y += dy;
  }
  return depth;
}

// Every wall meets the cell's border with the same depth at both ends of its side, so a wall
// runs on into the neighbouring piece whatever the two pieces' types and turns.
TEST(Edges, WallsMeetTheCellBorderWithOneDepth) {
  // A cell type and which of its sides are closed by a wall.
  struct Case {
    int type;
    bool top, bottom, left, right;
  };
  const Case cases[] = {{1, true, true, false, true},    {2, true, false, false, true},
                        {5, false, true, true, false},   {6, true, true, true, false},
                        {7, true, false, true, false},   {11, false, false, true, true},
                        {13, false, false, true, false}, {14, true, true, false, false},
                        {16, false, false, false, true}};
  for (int set : {1, 2}) {
    // Type 13 has a wall on the left only, so walking right from its corner measures one wall's
    // depth undisturbed.
    const int reference = rockDepth(*drawTemplate("g13_" + std::to_string(set), 100), 0, 0, 1, 0);
    // Bounds the reference itself: with no walls drawn at all, depths of 0 would otherwise match a
    // reference of 0. The upper bound of 32 is half the 64-pixel cell.
    ASSERT_GT(reference, 5);
    ASSERT_LT(reference, 32);
    for (const Case& k : cases) {
      const Image img =
          *drawTemplate("g" + std::to_string(k.type) + "_" + std::to_string(set), 100);
      // Serves both axes, as the cells are square.
      const int last = img.width - 1;
      // From an end shared by two closed sides the walk would run along rock, not across it. Type
      // 14 thus gives four depths, while type 1, closed on three sides, gives only the two at its
      // open left.
      std::vector<int> depths;
      // A side's two ends, except where another closed side runs along the same border.
      if (k.top && !k.left) depths.push_back(rockDepth(img, 0, 0, 0, 1));
      if (k.top && !k.right) depths.push_back(rockDepth(img, last, 0, 0, 1));
      if (k.bottom && !k.left) depths.push_back(rockDepth(img, 0, last, 0, -1));
      if (k.bottom && !k.right) depths.push_back(rockDepth(img, last, last, 0, -1));
      if (k.left && !k.top) depths.push_back(rockDepth(img, 0, 0, 1, 0));
      if (k.left && !k.bottom) depths.push_back(rockDepth(img, 0, last, 1, 0));
      if (k.right && !k.top) depths.push_back(rockDepth(img, last, 0, -1, 0));
      if (k.right && !k.bottom) depths.push_back(rockDepth(img, last, last, -1, 0));
      // Open sides are free of rock away from the corners.
      const uint32_t open[4] = {alphaAt(img, img.width / 2, 0), alphaAt(img, img.width / 2, last),
                                alphaAt(img, 0, img.height / 2),
                                alphaAt(img, last, img.height / 2)};
      const bool closed[4] = {k.top, k.bottom, k.left, k.right};
      for (int side = 0; side < 4; ++side) {
        if (!closed[side]) {
          EXPECT_LT(open[side], 100u) << "type " << k.type << " side " << side;
        }
      }
      ASSERT_FALSE(depths.empty()) << k.type;
      for (int d : depths) {
        // One pixel of slack allows for rounding at the wall's edge.
        EXPECT_NEAR(d, reference, 1) << "set " << set << " type " << k.type;
      }
    }
    // The inner corners fill exactly the square where two walls of the neighbours meet.
    const Image tl = *drawTemplate("g111_" + std::to_string(set), 100);
    // The rock sits in one corner, so the walks along both borders give the wall's depth, while
    // the other end of the top border is open.
    EXPECT_NEAR(rockDepth(tl, 0, 0, 1, 0), reference, 1);
    EXPECT_NEAR(rockDepth(tl, 0, 0, 0, 1), reference, 1);
    EXPECT_LT(alphaAt(tl, tl.width - 1, 0), 100u);
    const Image tr = *drawTemplate("g112_" + std::to_string(set), 100);
    EXPECT_NEAR(rockDepth(tr, tr.width - 1, 0, -1, 0), reference, 1);
    EXPECT_NEAR(rockDepth(tr, tr.width - 1, 0, 0, 1), reference, 1);
    EXPECT_LT(alphaAt(tr, 0, 0), 100u);
    // All four sides closed: rock all round, open in the middle.
    const Image all = *drawTemplate("g3_" + std::to_string(set), 100);
    EXPECT_GT(alphaAt(all, all.width / 2, 0), 200u);
    EXPECT_GT(alphaAt(all, 0, all.height / 2), 200u);
    // The middle stays open, so type 3 is a ring of wall and not a solid block.
    EXPECT_LT(alphaAt(all, all.width / 2, all.height / 2), 100u);
  }
}

TEST(Ground, IsAnOpaqueFillThatStretchesCleanly) {
  for (const char* name : {"g10bg_1", "g10bg_2"}) {
    const Image img = *drawTemplate(name, 100);
    // The fill is meant to be stretched, so even one half-clear pixel at its rim would show up
    // enlarged.
    for (uint32_t p : img.pixels) ASSERT_EQ(p >> 24, 0xffu) << name;
  }
}

}  // namespace
}  // namespace gd::art
