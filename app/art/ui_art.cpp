// Interface pieces shared by both art sets: panels, buttons, badges, coins and effects, in
// one warm gold-on-violet style.
#include "art/art.h"
#include "art/glyphs.h"
#include "art/panel_frame.h"
#include "art/pieces.h"
#include "art/sdf.h"

namespace gd::art {
namespace {

constexpr float kPi = 3.14159265f;
// kInk outlines the candy shapes, kGold frames the panel, and kGoldDark is shared by star, coin
// and lock.
const Rgba kInk = hex(0x2a1540);
const Rgba kGold = hex(0xf7c948);
const Rgba kGoldDark = hex(0x9a5b0c);

// An orange candy gradient with a glossy band on top, for everything pressable.
template <class Shape>
void candy(Canvas& c, Box b, Shape&& shape, Rgba top, Rgba bottom, float line) {
  c.fill(
      b,
      [&](Vec p) {
        // Sampling 0.04 higher moves the shadow down by 0.04, and subtracting 0.01 makes it that
        // much larger than the shape. It must be painted before the body, which then covers its
        // middle.
        return shape(p - Vec{0, 0.04f}) - 0.01f;
      },
      Rgba{0, 0, 0, 0.35f}, 0.05f);
  c.outlined(
      b, shape, [&](Vec p) { return mix(top, bottom, smoothstep(b.y0, b.y1, p.y)); }, kInk, line);
  const float h = b.y1 - b.y0;
  // The gloss stays inside the shape shrunk by 1.5 line widths and in the top 45% of the box. For
  // a box from 0.04 to 0.92, h is 0.88 and the band ends at 0.04 + 0.396 = 0.436, just where its
  // alpha reaches zero, so no lower edge shows.
  c.fill(
      b, [&](Vec p) { return sdf::meet(shape(p) + line * 1.5f, p.y - (b.y0 + h * 0.45f)); },
      [&](Vec p) {
        return Rgba{1, 1, 1, 0.35f * (1 - smoothstep(b.y0, b.y0 + h * 0.45f, p.y))};
      });
}

void starShape(Canvas& c, Vec at, float r, float line) {
  Vec pts[10];
  sdf::starPoints(pts, at, r, r * 0.48f);
  // Subtracting r * 0.06 pushes the edge outwards and rounds the tips; at r = 0.46 that is about
  // 0.028.
  auto shape = [&](Vec p) { return sdf::polygon(p, pts) - r * 0.06f; };
  c.outlined(
      around(at, r * 1.1f), shape,
      [&](Vec p) { return mix(hex(0xfff2a8), hex(0xf5a623), smoothstep(at.y - r, at.y + r, p.y)); },
      kGoldDark, line);
}

// The shapes of the buttons that hold text: their text belongs inside their shape.
float buttonShape(Vec p, float ratio) {
  // One unit is the button's height, so x runs from 0 to ratio. The corner radius equals the half
  // height, 0.42, which makes both ends half circles.
  return sdf::roundBox(p, {ratio / 2, 0.47f}, ratio / 2 - 0.04f, 0.42f, 0.42f);
}

float roundButtonShape(Vec p) {
  return sdf::circle(p, {0.5f, 0.47f}, 0.42f);
}

// The stock badge's pill; its white rim lies outside this shape.
constexpr float kCountRim = 0.08f;
// The pill stops 0.1 short of the picture's edges: 0.08 for the rim and 0.02 left clear.
float countShape(Vec p) {
  return sdf::roundBox(p, {kCountRatio / 2, 0.5f}, kCountRatio / 2 - kCountRim - 0.02f,
                       0.5f - kCountRim - 0.02f, 0.5f - kCountRim - 0.02f);
}

}  // namespace

// At its natural size, one unit square, the same picture the nine-slice frame gives.
void drawPanel(Canvas& c) {
  c.outlined(
      {0, 0, 1, 1}, [](Vec p) { return panel::shape(p, 1, 1); },
      [](Vec p) { return mix(hex(0x4a3a86), hex(0x2b1f57), p.y); }, kGold, panel::kBorder);
  c.fill(
      {0, 0, 1, 1},
      [](Vec p) { return std::abs(panel::shape(p, 1, 1) + panel::kLineInset) - panel::kLineHalf; },
      hex(0xffffff, 0.18f));
}

void drawButton(Canvas& c, float ratio) {
  candy(
      c, {0.02f, 0.04f, ratio - 0.02f, 0.92f}, [ratio](Vec p) { return buttonShape(p, ratio); },
      hex(0xffc85a), hex(0xe46f12), 0.05f);
}

void drawRoundButton(Canvas& c) {
  candy(c, {0.04f, 0.04f, 0.96f, 0.92f}, roundButtonShape, hex(0xffc85a), hex(0xe46f12), 0.05f);
}

// Signed distance from (x, y) to the text shape of a piece drawn w by h, negative inside, in the
// units of h; nullopt for other names. The point is scaled to the unit space of the drawing,
// measured, and scaled back, so w and h must not be zero and w / h should match the piece's ratio.
// For a round button of 100 by 100, the point (50, 47) is the centre and gives -42.
std::optional<float> textArea(std::string_view name, float x, float y, float w, float h) {
  const float u = x / w, v = y / h;
  if (name == "ui_panel") return panel::textArea({x, y}, w, h);
  if (name == "ui_button") return buttonShape({u * kButtonRatio, v}, kButtonRatio) * h;
  if (name == "ui_button_round") return roundButtonShape({u, v}) * h;
  if (name == "ui_count") return countShape({u * kCountRatio, v}) * h;
  return std::nullopt;
}

// Like textArea(), but measured to the outer edge of the outline. The 0.05 must equal the line
// width that drawButton() and drawRoundButton() pass to candy(), or the reported edge leaves the
// painted one.
std::optional<float> frameOutline(std::string_view name, float x, float y, float w, float h) {
  const float u = x / w, v = y / h;
  if (name == "ui_panel") return panel::outline({x, y}, w, h);
  if (name == "ui_button") return (buttonShape({u * kButtonRatio, v}, kButtonRatio) - 0.05f) * h;
  if (name == "ui_button_round") return (roundButtonShape({u, v}) - 0.05f) * h;
  if (name == "ui_count") return (countShape({u * kCountRatio, v}) - kCountRim) * h;
  return std::nullopt;
}

void drawBadge(Canvas& c) {
  c.outlined(
      {0, 0, 1, 1},
      [](Vec p) {
        return sdf::circle(p, {0.5f, 0.5f}, 0.38f);
      },
      [](Vec p) { return mix(hex(0xff6b6b), hex(0xc81e2b), p.y); }, hex(0xffffff), 0.08f);
  TextStyle st;
  st.height = 0.46f;
  st.weight = 0.26f;
  st.outline = 0;
  TextShape("+", {0.5f, 0.5f}, st).draw(c, hex(0xffffff));
}

// Green for what the player holds, beside the red "+" of what is to buy; the count is the
// game's text, written over it.
void drawCount(Canvas& c) {
  c.outlined(
      {0, 0, kCountRatio, 1}, countShape,
      [](Vec p) { return mix(hex(0x5fd86a), hex(0x17803a), p.y); }, hex(0xffffff), kCountRim);
}

void drawCoin(Canvas& c) {
  const Vec m{0.5f, 0.5f};
  c.outlined(
      {0, 0, 1, 1}, [&](Vec p) { return sdf::circle(p, m, 0.42f); },
      [&](Vec p) { return mix(hex(0xffe27a), hex(0xe09a1a), p.y); }, kGoldDark, 0.05f);
  // The ring covers radii 0.275 to 0.325, clear of the gem, whose outline ends at 0.2 + 0.03 =
  // 0.23.
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return sdf::ring(p, m, 0.3f, 0.025f); }, hex(0xb8741a, 0.8f));
  const Vec gem[4] = {{0.5f, 0.3f}, {0.64f, 0.5f}, {0.5f, 0.7f}, {0.36f, 0.5f}};
  c.outlined(
      {0, 0, 1, 1}, [&](Vec p) { return sdf::polygon(p, gem); }, hex(0xfff4c0), hex(0xb8741a),
      0.03f);
  c.fill(
      {0, 0, 1, 1},
      [&](Vec p) {
        return sdf::circle(p, {0.36f, 0.3f}, 0.06f);
      },
      hex(0xffffff, 0.8f), 0.04f);
}

void drawStar(Canvas& c) {
  // A five-pointed star reaches further up than down, 0.46 against about 0.37 here, so its centre
  // sits below the middle to balance it.
  starShape(c, {0.5f, 0.53f}, 0.46f, 0.05f);
  c.fill(
      {0, 0, 1, 1},
      [](Vec p) {
        return sdf::circle(p, {0.4f, 0.4f}, 0.07f);
      },
      hex(0xffffff, 0.7f), 0.05f);
}

// A padlock: a gold shackle over a rounded body with a keyhole.
void drawLock(Canvas& c) {
  c.fill(
      {0, 0, 1, 1},
      [](Vec p) {
        // Returning 1 below y = 0.5 counts as far outside and leaves only the upper arch. The
        // body, painted next from y = 0.44, hides the cut ends.
        const float arc = sdf::ring(p, {0.5f, 0.42f}, 0.2f, 0.06f);
        return p.y > 0.5f ? 1.0f : arc;
      },
      kGoldDark, 0.03f);
  c.outlined(
      {0, 0, 1, 1},
      [](Vec p) {
        return sdf::roundBox(p, {0.5f, 0.68f}, 0.34f, 0.24f, 0.06f);
      },
      [](Vec p) { return mix(hex(0xffe27a), hex(0xe09a1a), p.y); }, kGoldDark, 0.04f);
  c.fill(
      {0, 0, 1, 1},
      [](Vec p) {
        return sdf::circle(p, {0.5f, 0.66f}, 0.06f);
      },
      kGoldDark, 0.02f);
}

void drawWhite(Canvas& c) {
  c.fill(
      {0, 0, 1, 1},
      [](Vec p) {
        // Half extents of 1 put the edges well beyond the picture, so every pixel is at least 0.5
        // inside and no border is softened.
        return sdf::roundBox(p, {0.5f, 0.5f}, 1, 1, 0);
      },
      hex(0xffffff));
}

void drawSelect(Canvas& c) {
  auto frame = [](Vec p) { return sdf::roundBox(p, {0.5f, 0.5f}, 0.44f, 0.44f, 0.14f); };
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return std::abs(frame(p)) - 0.045f; }, hex(0xfff0a0, 0.5f), 0.06f);
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return std::abs(frame(p)) - 0.022f; }, hex(0xffffff));
  for (int k = 0; k < 4; ++k) {
    // The frame's corner arc is centred 0.3 from the middle on each axis and adds 0.14 * 0.707,
    // about 0.1, so an offset of 0.4 lands each twinkle on the rounded corner.
    const Vec at = Vec{0.5f, 0.5f} + rotate(Vec{0.4f, 0.4f}, k * kPi / 2);
    twinkle(c, at, 0.07f, hex(0xfff6c8));
  }
}

void drawHand(Canvas& c) {
  const Rgba skin = hex(0xffe0c2), line = hex(0x4a2a1a);
  auto hand = [](Vec p) {
    float d = sdf::roundBox(p, {0.52f, 0.66f}, 0.2f, 0.17f, 0.1f);
    d = std::min(d, sdf::capsule(p, {0.44f, 0.58f}, {0.44f, 0.12f}, 0.065f));
    for (int i = 0; i < 3; ++i) {
      const float x = 0.54f + 0.1f * i;
      // For i = 1 both ends fall at about (0.64, 0.52), so this finger is practically a dot;
      // capsule() copes with zero length.
      d = std::min(d, sdf::capsule(p, {x, 0.52f}, {x, 0.5f + 0.02f * i}, 0.058f));
    }
    d = std::min(d, sdf::capsule(p, {0.34f, 0.7f}, {0.26f, 0.56f}, 0.055f));
    // Only the wrist is blended, to round its seam with the palm; the fingers keep their creases.
    return sdf::blendUnite(d, sdf::roundBox(p, {0.54f, 0.86f}, 0.15f, 0.08f, 0.04f), 0.03f);
  };
  c.fill(
      {0, 0, 1, 1},
      [&](Vec p) {
        return hand(p - Vec{0.03f, 0.03f});
      },
      Rgba{0, 0, 0, 0.3f}, 0.04f);
  c.outlined(
      {0.1f, 0.02f, 0.9f, 0.98f}, hand,
      [&](Vec p) { return mix(skin, hex(0xf0b48a), smoothstep(0.1f, 0.9f, p.y)); }, line, 0.035f);
  c.fill(
      {0, 0, 1, 1},
      [](Vec p) {
        return sdf::roundBox(p, {0.54f, 0.88f}, 0.17f, 0.06f, 0.03f);
      },
      hex(0x5a8ef0));
}

void drawExplode(Canvas& c) {
  const Vec m{0.5f, 0.5f};
  glowSpot(c, m, 0.5f, hex(0xffb02e, 0.9f));
  // starPoints() takes its count from the array size and alternates outer and inner corners, so
  // these give 12 and 8 tips. Keep the sizes even, or two outer corners meet where the outline
  // closes.
  Vec outer[24], inner[16];
  sdf::starPoints(outer, m, 0.46f, 0.24f, 0.1f);
  sdf::starPoints(inner, m, 0.3f, 0.16f, 0.3f);
  c.outlined(
      {0, 0, 1, 1}, [&](Vec p) { return sdf::polygon(p, outer); },
      [&](Vec p) { return mix(hex(0xffe066), hex(0xff5a1f), length(p - m) / 0.46f); },
      hex(0x8a1c0a, 0.9f), 0.02f);
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return sdf::polygon(p, inner); }, hex(0xfff7d0));
  for (int i = 0; i < 8; ++i) {
    const Vec at = m + rotate(Vec{0.43f, 0}, i * kPi / 4 + 0.3f);
    c.fill(
        around(at, 0.04f), [&](Vec p) { return sdf::circle(p, at, 0.025f); }, hex(0xffd23f));
  }
}

void drawSparkle(Canvas& c) {
  twinkle(c, {0.5f, 0.5f}, 0.34f, hex(0xffffff));
  twinkle(c, {0.22f, 0.26f}, 0.12f, hex(0xfff2a0));
  twinkle(c, {0.8f, 0.3f}, 0.09f, hex(0xcfefff));
  twinkle(c, {0.74f, 0.8f}, 0.13f, hex(0xfff2a0));
  twinkle(c, {0.24f, 0.76f}, 0.07f, hex(0xffffff));
}

void drawPlus(Canvas& c) {
  TextStyle st;
  st.height = 0.8f;
  st.weight = 0.28f;
  st.outline = 0.1f;
  st.outlineColour = hex(0x1f5a12);
  TextShape("+", {0.5f, 0.5f}, st).draw(c, [](Vec p) {
    return mix(hex(0xd6ff8a), hex(0x4fc72a), p.y);
  });
}

}  // namespace gd::art
