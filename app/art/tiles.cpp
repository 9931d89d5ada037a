// Number tiles and the three item tiles. Every tile leaves a margin so neighbours on the
// board keep a gap, and carries a drop shadow, an outline and a highlight.
#include <cmath>
#include <string>

#include "art/glyphs.h"
#include "art/noise.h"
#include "art/pieces.h"
#include "art/sdf.h"

namespace gd::art {
namespace {

constexpr Vec kMid{0.5f, 0.5f};
constexpr float kPi = 3.14159265f;

// The outline of a tile body: a rounded stone, or an octagonal cut gem.
float bodyShape(const Theme& t, Vec p) {
  if (!t.crystal) return sdf::roundBox(p, kMid, 0.42f, 0.42f, 0.17f);
  return sdf::octagon(p, kMid, 0.42f);
}

void shadow(Canvas& c, const Theme& t) {
  c.fill(
      {0, 0, 1, 1},
      [&](Vec p) {
        return bodyShape(t, p - Vec{0, 0.035f}) + 0.01f;
      },
      Rgba{0, 0, 0, 0.45f}, 0.05f);
}

// A stone lit from above: gradient, flecks and a glossy cap.
Rgba stonePaint(Rgba base, Vec p) {
  Rgba c = mix(lighten(base, 0.28f), darken(base, 0.3f), smoothstep(0.1f, 0.95f, p.y));
  const float n = valueNoise(p.x * 18, p.y * 18, 7) - 0.5f;
  return lighten(c, n * 0.12f);
}

// A cut gem: the table in the middle, eight facets shaded by their slope to a light at top left.
Rgba gemPaint(Rgba base, Vec p) {
  if (sdf::octagon(p, kMid, 0.268f) < 0) {
    return mix(lighten(base, 0.3f), base, smoothstep(0.25f, 0.75f, p.y));
  }
  const Vec d = p - kMid;
  const float sector = std::floor((std::atan2(d.y, d.x) + kPi) / (kPi / 4));
  const float a = sector * (kPi / 4) - kPi + kPi / 8;
  const float shade = 0.5f + 0.5f * (std::cos(a) * -0.6f + std::sin(a) * -0.8f);
  return mix(darken(base, 0.38f), lighten(base, 0.4f), shade);
}

void body(Canvas& c, const Theme& t, Rgba base) {
  shadow(c, t);
  const Rgba line = darken(base, 0.62f);
  auto shape = [&](Vec p) { return bodyShape(t, p); };
  if (t.crystal) {
    c.outlined(
        {0, 0, 1, 1}, shape, [&](Vec p) { return gemPaint(base, p); }, line, 0.028f);
    twinkle(c, {0.3f, 0.22f}, 0.07f, Rgba{1, 1, 1, 0.9f});
  } else {
    c.outlined(
        {0, 0, 1, 1}, shape, [&](Vec p) { return stonePaint(base, p); }, line, 0.03f);
    c.fill(
        {0.1f, 0.08f, 0.9f, 0.5f},
        [](Vec p) {
          return sdf::roundBox(p, {0.5f, 0.27f}, 0.33f, 0.15f, 0.14f);
        },
        [](Vec p) {
          return Rgba{1, 1, 1, 0.3f * (1 - smoothstep(0.12f, 0.42f, p.y))};
        });
  }
}

// n small marks around the rim, like the hours of a clock, so the number also shows as a count.
void pips(Canvas& c, const Theme& t, Rgba base, int n) {
  const Rgba fill = lighten(base, 0.75f), line = darken(base, 0.65f);
  for (int i = 0; i < n; ++i) {
    const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    const Vec at{0.5f + 0.37f * std::cos(a), 0.5f + 0.37f * std::sin(a)};
    if (t.crystal) {
      const Vec v[4] = {
          {at.x, at.y - 0.04f}, {at.x + 0.028f, at.y}, {at.x, at.y + 0.04f}, {at.x - 0.028f, at.y}};
      c.outlined(
          around(at, 0.05f), [&](Vec p) { return sdf::polygon(p, v); }, fill, line, 0.012f);
    } else {
      c.outlined(
          around(at, 0.04f), [&](Vec p) { return sdf::circle(p, at, 0.026f); }, fill, line, 0.012f);
    }
  }
}

constexpr float kNumeralWeight = 0.19f;

// The cap height of a number tile's number, as a share of the tile.
float numberHeight(int n) {
  return n == 10 ? 0.38f : 0.42f;
}

void numeral(Canvas& c, std::string_view text, Vec at, float height, Rgba line,
             Rgba ink = {1, 1, 1, 1}) {
  TextStyle style;
  style.height = height;
  style.weight = kNumeralWeight;
  style.spacing = 0.08f;
  style.outline = 0.09f;
  style.outlineColour = line;
  const float top = at.y - height / 2;
  TextShape(text, at, style).draw(c, [&](Vec p) {
    return mix(ink, darken(ink, 0.06f), clamp01((p.y - top) / height));
  });
}

float luminance(Rgba c) {
  auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// A plain plate for the item tiles, in the set's wall colour so items read apart from numbers.
void itemPlate(Canvas& c, const Theme& t) {
  body(c, t, mix(t.rockMid, t.rockLight, 0.25f));
}

}  // namespace

float digitHeight(std::string_view name) {
  const std::size_t cut = name.find('_');
  if (name.size() < 2 || name[0] != 'j' || cut == std::string_view::npos) return 0;
  int n = 0;
  for (char ch : name.substr(1, cut - 1)) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  if (n < 1 || n > 10) return 0;
  // The strokes' round caps reach half their width past the cap height at top and bottom.
  return numberHeight(n) * (1 + kNumeralWeight);
}

float contrastRatio(Rgba a, Rgba b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rgba numeralInk(Rgba base) {
  constexpr float kLeast = 4.5f;
  const Rgba white{1, 1, 1, 1};
  if (contrastRatio(white, base) >= kLeast) return white;
  Rgba ink = darken(base, 0.86f);
  for (float k = 0.9f; contrastRatio(ink, base) < kLeast && k <= 1; k += 0.04f) {
    ink = darken(base, k);
  }
  return ink;
}

// The digit is drawn on the body's own colour: white, or a dark ink on a pale body, outlined
// in the other so its edge reads on the stone's lighter and darker parts too.
void drawNumber(Canvas& c, const Theme& t, int n) {
  const Rgba base = t.numbers[n - 1];
  body(c, t, base);
  pips(c, t, base, n);
  const Rgba ink = numeralInk(base);
  const bool dark = ink.r < 0.5f;
  numeral(c, std::to_string(n), {0.5f, 0.5f}, numberHeight(n),
          dark ? Rgba{1, 1, 1, 1} : darken(base, 0.7f), ink);
}

void drawWildcard(Canvas& c, const Theme& t) {
  itemPlate(c, t);
  Vec star[10];
  sdf::starPoints(star, kMid, 0.4f, 0.19f);
  auto shape = [&](Vec p) { return sdf::polygon(p, star); };
  // A rainbow around the centre, looked up from a small ring of hues.
  Rgba hues[36];
  for (int i = 0; i < 36; ++i) hues[i] = oklch(0.78f, 0.16f, i * 10.0f);
  c.outlined(
      {0.05f, 0.05f, 0.95f, 0.95f}, shape,
      [&](Vec p) {
        const Vec d = p - kMid;
        const float at = (std::atan2(d.y, d.x) / kPi + 1) * 18;
        const int i = static_cast<int>(at) % 36;
        const Rgba hue = mix(hues[i], hues[(i + 1) % 36], at - std::floor(at));
        return lighten(hue, 0.45f * (1 - clamp01(length(d) / 0.3f)));
      },
      hex(0xffffff), 0.03f);
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return std::abs(shape(p) + 0.03f) - 0.008f; },
      Rgba{0.2f, 0.1f, 0.3f, 0.9f});
  numeral(c, "?", {0.5f, 0.53f}, 0.24f, hex(0x40205a));
}

void drawBomb(Canvas& c, const Theme& t) {
  itemPlate(c, t);
  const Vec mid{0.47f, 0.57f};
  c.fill(
      around(mid + Vec{0, 0.03f}, 0.34f),
      [&](Vec p) {
        return sdf::circle(p, mid + Vec{0, 0.03f}, 0.27f);
      },
      Rgba{0, 0, 0, 0.4f}, 0.04f);
  c.outlined(
      around(mid, 0.3f), [&](Vec p) { return sdf::circle(p, mid, 0.26f); },
      [&](Vec p) {
        const float d = length(p - Vec{0.38f, 0.47f});
        return mix(hex(0x5a5a72), hex(0x0e0e16), smoothstep(0.0f, 0.4f, d));
      },
      hex(0x050508), 0.025f);
  c.fill(
      around({0.38f, 0.45f}, 0.1f),
      [](Vec p) {
        return sdf::roundBox(p, {0.38f, 0.45f}, 0.07f, 0.045f, 0.045f);
      },
      Rgba{1, 1, 1, 0.45f}, 0.02f);
  const Vec cap{0.64f, 0.36f};
  c.outlined(
      around(cap, 0.09f), [&](Vec p) { return sdf::roundBox(p, cap, 0.065f, 0.05f, 0.02f); },
      hex(0x8a8aa0), hex(0x050508), 0.02f);
  const Vec f0{0.66f, 0.31f}, f1{0.72f, 0.2f}, f2{0.8f, 0.16f};
  auto fuse = [&](Vec p) {
    return std::min(sdf::capsule(p, f0, f1, 0.018f), sdf::capsule(p, f1, f2, 0.018f));
  };
  c.outlined({0.55f, 0.05f, 0.9f, 0.4f}, fuse, hex(0xd9b27a), hex(0x3a2412), 0.012f);
  glowSpot(c, f2, 0.16f, hex(0xffd24a, 0.8f));
  twinkle(c, f2, 0.09f, hex(0xfff4b0));
}

void drawMover(Canvas& c, const Theme& t) {
  itemPlate(c, t);
  const Vec m = kMid;
  Vec heads[4][3];
  for (int k = 0; k < 4; ++k) {
    auto at = [&](float along, float side) { return m + rotate(Vec{along, side}, k * kPi / 2); };
    heads[k][0] = at(0.36f, 0);
    heads[k][1] = at(0.22f, -0.11f);
    heads[k][2] = at(0.22f, 0.11f);
  }
  auto arrows = [&](Vec p) {
    float d = std::min(sdf::capsule(p, {m.x - 0.24f, m.y}, {m.x + 0.24f, m.y}, 0.045f),
                       sdf::capsule(p, {m.x, m.y - 0.24f}, {m.x, m.y + 0.24f}, 0.045f));
    for (const auto& head : heads) d = std::min(d, sdf::polygon(p, head) - 0.015f);
    return d;
  };
  c.outlined(
      {0.05f, 0.05f, 0.95f, 0.95f}, arrows,
      [](Vec p) { return mix(hex(0xffffff), hex(0xd8e6ff), p.y); }, hex(0x1c2440), 0.03f);
}

}  // namespace gd::art
