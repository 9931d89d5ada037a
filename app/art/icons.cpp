// Icon buttons: a violet disc with a white symbol; the "off" icons add a red slash.
#include <vector>

#include "art/glyphs.h"
#include "art/pieces.h"
#include "art/sdf.h"

namespace gd::art {
namespace {

// Builds each round button from signed distances: the small functions give a point's distance to a
// white symbol or part of one, negative inside, and drawIcon lays shadow, disc and gloss before
// the symbol goes on top. Points run 0 to 1 with y pointing down; std::min joins shapes, sdf::meet
// keeps their overlap, and subtracting a constant fattens a shape and rounds its corners. Most
// symbols pass through symbol(), the question mark through the lettering in glyph(). Of the two
// "off" icons, music_off gets the red slash, while sound_off shows a white cross beside the
// speaker.
const Rgba kInk = hex(0x1e1238);

float note(Vec p) {
  float d = std::min(sdf::circle(p, {0.36f, 0.66f}, 0.075f), sdf::circle(p, {0.62f, 0.6f}, 0.075f));
  d = std::min(d, sdf::capsule(p, {0.43f, 0.66f}, {0.43f, 0.3f}, 0.025f));
  d = std::min(d, sdf::capsule(p, {0.69f, 0.6f}, {0.69f, 0.26f}, 0.025f));
  return std::min(d, sdf::capsule(p, {0.43f, 0.3f}, {0.69f, 0.26f}, 0.045f));
}

float speaker(Vec p) {
  const Vec cone[6] = {{0.26f, 0.42f}, {0.36f, 0.42f}, {0.5f, 0.3f},
                       {0.5f, 0.7f},   {0.36f, 0.58f}, {0.26f, 0.58f}};
  return sdf::polygon(p, cone) - 0.02f;
}

float waves(Vec p) {
  const Vec m{0.5f, 0.5f};
  // Negative where x is above 0.56, so meeting a ring with it keeps just the arc on the open side
  // of the speaker, whose corners end at x 0.5.
  const float right = -(p.x - 0.56f);
  const float a = sdf::meet(sdf::ring(p, m, 0.12f, 0.025f), right);
  const float b = sdf::meet(sdf::ring(p, m, 0.22f, 0.025f), right);
  return std::min(a, b);
}

float cross(Vec p) {
  return std::min(sdf::capsule(p, {0.58f, 0.4f}, {0.74f, 0.6f}, 0.035f),
                  sdf::capsule(p, {0.74f, 0.4f}, {0.58f, 0.6f}, 0.035f));
}

float pause(Vec p) {
  return std::min(sdf::roundBox(p, {0.4f, 0.5f}, 0.055f, 0.17f, 0.03f),
                  sdf::roundBox(p, {0.6f, 0.5f}, 0.055f, 0.17f, 0.03f));
}

float back(Vec p) {
  const Vec head[3] = {{0.26f, 0.5f}, {0.46f, 0.32f}, {0.46f, 0.68f}};
  // The shaft starts at x 0.4, inside the head that ends at 0.46, so the two join without a gap.
  return std::min(sdf::polygon(p, head) - 0.02f,
                  sdf::capsule(p, {0.4f, 0.5f}, {0.72f, 0.5f}, 0.05f));
}

float cart(Vec p) {
  const Vec basket[4] = {{0.34f, 0.36f}, {0.74f, 0.36f}, {0.68f, 0.58f}, {0.39f, 0.58f}};
  float d = sdf::polygon(p, basket) - 0.015f;
  d = std::min(d, sdf::capsule(p, {0.22f, 0.3f}, {0.32f, 0.3f}, 0.03f));
  d = std::min(d, sdf::capsule(p, {0.32f, 0.3f}, {0.39f, 0.58f}, 0.03f));
  d = std::min(d, sdf::circle(p, {0.43f, 0.7f}, 0.05f));
  return std::min(d, sdf::circle(p, {0.65f, 0.7f}, 0.05f));
}

float camera(Vec p) {
  const Vec lens[3] = {{0.62f, 0.5f}, {0.78f, 0.38f}, {0.78f, 0.62f}};
  return std::min(sdf::roundBox(p, {0.43f, 0.5f}, 0.2f, 0.14f, 0.04f),
                  sdf::polygon(p, lens) - 0.01f);
}

float trophy(Vec p) {
  const Vec cup[4] = {{0.32f, 0.28f}, {0.68f, 0.28f}, {0.6f, 0.52f}, {0.4f, 0.52f}};
  float d =
      sdf::blendUnite(sdf::polygon(p, cup) - 0.02f, sdf::circle(p, {0.5f, 0.46f}, 0.1f), 0.04f);
  // Each handle is a ring cut by a vertical line: this one keeps x below 0.34, the next x above
  // 0.66, its mirror image about 0.5.
  d = std::min(d, sdf::meet(sdf::ring(p, {0.31f, 0.38f}, 0.08f, 0.025f), p.x - 0.34f));
  d = std::min(d, sdf::meet(sdf::ring(p, {0.69f, 0.38f}, 0.08f, 0.025f), 0.66f - p.x));
  d = std::min(d, sdf::roundBox(p, {0.5f, 0.62f}, 0.04f, 0.08f, 0.01f));
  return std::min(d, sdf::roundBox(p, {0.5f, 0.73f}, 0.14f, 0.04f, 0.02f));
}

float medal(Vec p) {
  const Vec ribbonL[4] = {{0.32f, 0.2f}, {0.44f, 0.2f}, {0.54f, 0.46f}, {0.44f, 0.5f}};
  const Vec ribbonR[4] = {{0.56f, 0.2f}, {0.68f, 0.2f}, {0.56f, 0.5f}, {0.46f, 0.46f}};
  float d = std::min(sdf::polygon(p, ribbonL), sdf::polygon(p, ribbonR));
  // The disc reaches up to y 0.44 and swallows the ribbons' lower corners, which lie between 0.46
  // and 0.5.
  return std::min(d, sdf::circle(p, {0.5f, 0.6f}, 0.16f));
}

// The level menu: the picker's grid of level tiles, three by three.
float levels(Vec p) {
  float d = 1;
  for (int i = 0; i < 9; ++i) {
    // Tile 5, for example, is column 2 of row 1, centred at (0.68, 0.5). Centres lie 0.18 apart
    // and tiles are 0.13 wide, which leaves gaps of 0.05.
    const Vec at{0.32f + 0.18f * static_cast<float>(i % 3),
                 0.32f + 0.18f * static_cast<float>(i / 3)};
    d = std::min(d, sdf::roundBox(p, at, 0.065f, 0.065f, 0.025f));
  }
  return d;
}

// The main menu: a house, its roof over a body with a door.
float home(Vec p) {
  const Vec roof[3] = {{0.5f, 0.22f}, {0.78f, 0.48f}, {0.22f, 0.48f}};
  const float house =
      std::min(sdf::polygon(p, roof) - 0.02f, sdf::roundBox(p, {0.5f, 0.6f}, 0.19f, 0.16f, 0.02f));
  // Meeting the house with the negated door cuts the door out. The door runs down to y 0.77, just
  // past the body's base at 0.76, so no sill is left under it.
  return sdf::meet(house, -sdf::roundBox(p, {0.5f, 0.68f}, 0.05f, 0.09f, 0.02f));
}

void glyph(Canvas& c, const char* text) {
  TextStyle st;
  st.height = 0.42f;
  st.weight = 0.2f;
  // No outline, so TextShape::draw skips its outline pass and the strokes are plain white like the
  // other symbols.
  st.outline = 0;
  TextShape(text, {0.5f, 0.5f}, st).draw(c, hex(0xffffff));
}

void symbol(Canvas& c, float (*shape)(Vec)) {
  c.fill(
      {0.1f, 0.1f, 0.9f, 0.9f},
      [&](Vec p) {
        // Sampling the shape 0.02 higher moves the shadow 0.02 down. The box has to hold the
        // symbol and its shifted shadow, or either would be cut off.
        return shape(p - Vec{0, 0.02f});
      },
      Rgba{0, 0, 0, 0.35f}, 0.02f);
  c.fill({0.1f, 0.1f, 0.9f, 0.9f}, shape,
         [](Vec p) { return mix(hex(0xffffff), hex(0xe4dcff), p.y); });
}

void slash(Canvas& c) {
  auto s = [](Vec p) { return sdf::capsule(p, {0.28f, 0.26f}, {0.72f, 0.74f}, 0.045f); };
  c.outlined({0.1f, 0.1f, 0.9f, 0.9f}, s, hex(0xff4a4a), hex(0xffffff), 0.025f);
}

}  // namespace

// `icon` indexes kIcons directly, so it must be 0 to 12.
void drawIcon(Canvas& c, int icon) {
  const Vec m{0.5f, 0.5f};
  c.fill(
      {0, 0, 1, 1},
      [&](Vec p) {
        return sdf::circle(p, m + Vec{0, 0.03f}, 0.44f);
      },
      Rgba{0, 0, 0, 0.35f}, 0.04f);
  c.outlined(
      {0, 0, 1, 1}, [&](Vec p) { return sdf::circle(p, m, 0.43f); },
      [](Vec p) { return mix(hex(0x8a6cf0), hex(0x4a2aa8), p.y); }, kInk, 0.045f);
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return sdf::meet(sdf::circle(p, m, 0.37f), p.y - 0.42f); },
      [](Vec p) {
        // The gloss fades from alpha 0.25 at y 0.1, through 0.125 at 0.26, to nothing at 0.42,
        // exactly where the shape is cut, so the cut shows no edge.
        return Rgba{1, 1, 1, 0.25f * (1 - smoothstep(0.1f, 0.42f, p.y))};
      });
  // Separate tests rather than an else chain, since "music_off" must match twice: first for its
  // note, and last for the slash that lies over it. A new name in kIcons without a test here gives
  // a bare disc.
  const std::string_view name = kIcons[icon];
  if (name == "music" || name == "music_off") symbol(c, note);
  if (name == "sound") {
    symbol(c, speaker);
    symbol(c, waves);
  }
  if (name == "sound_off") {
    symbol(c, speaker);
    symbol(c, cross);
  }
  if (name == "help") glyph(c, "?");
  if (name == "pause") symbol(c, pause);
  if (name == "back") symbol(c, back);
  if (name == "shop") symbol(c, cart);
  if (name == "video") symbol(c, camera);
  if (name == "trophy") symbol(c, trophy);
  if (name == "rank") symbol(c, medal);
  if (name == "levels") symbol(c, levels);
  if (name == "home") symbol(c, home);
  if (name == "music_off") slash(c);
}

}  // namespace gd::art
