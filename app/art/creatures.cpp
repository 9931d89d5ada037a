// Relics (a trapped monster's leavings, growing from an urn to a chest to a crowned trove) and
// the cave monster itself.
#include "art/noise.h"
#include "art/pieces.h"
#include "art/sdf.h"

namespace gd::art {
namespace {

Rgba outlineOf(Rgba c) {
  return darken(c, 0.65f);
}

// Vertical light: brighter at the top of the shape's box, darker at its foot.
auto litFrom(Rgba base, float top, float bottom) {
  // Captures by value, because the paint is used after litFrom has returned and its arguments are
  // gone.
  return [=](Vec p) {
    return mix(lighten(base, 0.3f), darken(base, 0.28f), smoothstep(top, bottom, p.y));
  };
}

void groundShadow(Canvas& c, Vec at, float rx, float ry) {
  c.fill(
      around(at, rx + 0.05f, ry + 0.05f),
      [&](Vec p) {
        // Dividing by the radii turns the ellipse into a unit circle, and multiplying by ry brings
        // the result back to canvas units; it is a true distance straight above and below the
        // centre.
        return (length(Vec{(p.x - at.x) / rx, (p.y - at.y) / ry}) - 1) * ry;
      },
      Rgba{0, 0, 0, 0.35f}, 0.05f);
}

void urn(Canvas& c, const Theme& t) {
  const Rgba clay = t.crystal ? hex(0x8fb0ff) : hex(0xc8743e);
  groundShadow(c, {0.5f, 0.86f}, 0.24f, 0.05f);
  auto shape = [](Vec p) {
    const float belly = sdf::circle(p, {0.5f, 0.6f}, 0.24f);
    const float neck = sdf::roundBox(p, {0.5f, 0.36f}, 0.09f, 0.1f, 0.03f);
    const float foot = sdf::roundBox(p, {0.5f, 0.84f}, 0.12f, 0.04f, 0.02f);
    // Belly, neck and foot become one distance, so a single outline runs round the whole urn
    // instead of crossing it at each join.
    return sdf::blendUnite(sdf::blendUnite(belly, neck, 0.06f), foot, 0.04f);
  };
  c.outlined({0.2f, 0.2f, 0.8f, 0.9f}, shape, litFrom(clay, 0.3f, 0.85f), outlineOf(clay), 0.025f);
  // The band covers y 0.54 to 0.60. Adding 0.01 to the urn's distance pulls its ends in from the
  // edge, so it follows the belly without painting over the outline.
  c.fill(
      {0.2f, 0.5f, 0.8f, 0.65f},
      [&](Vec p) { return sdf::meet(shape(p) + 0.01f, std::abs(p.y - 0.57f) - 0.03f); }, t.metal);
  c.outlined(
      around({0.5f, 0.26f}, 0.17f, 0.05f),
      [](Vec p) {
        return sdf::roundBox(p, {0.5f, 0.26f}, 0.15f, 0.035f, 0.03f);
      },
      lighten(clay, 0.2f), outlineOf(clay), 0.02f);
  c.fill(
      around({0.42f, 0.5f}, 0.05f, 0.08f),
      [](Vec p) {
        return sdf::roundBox(p, {0.41f, 0.5f}, 0.025f, 0.06f, 0.025f);
      },
      Rgba{1, 1, 1, 0.45f}, 0.015f);
}

void chest(Canvas& c, const Theme& t) {
  const Rgba wood = t.crystal ? hex(0x4f5fa8) : hex(0x8a5030);
  groundShadow(c, {0.5f, 0.84f}, 0.36f, 0.05f);
  // Glow and coins come before the base and lid, which then cover the coins' lower parts and leave
  // them peeping out over the top.
  glowSpot(c, {0.5f, 0.36f}, 0.34f, withAlpha(t.glow, 0.7f));
  for (int i = 0; i < 3; ++i) {
    // Gives centres (0.36, 0.36), (0.50, 0.33) and (0.64, 0.36): the odd index lifts the middle
    // coin.
    const Vec coin{0.36f + 0.14f * i, 0.36f - 0.03f * (i % 2)};
    c.outlined(
        around(coin, 0.09f), [&](Vec p) { return sdf::circle(p, coin, 0.07f); }, t.metal,
        t.metalDark, 0.02f);
  }
  auto base = [](Vec p) { return sdf::roundBox(p, {0.5f, 0.64f}, 0.33f, 0.19f, 0.05f); };
  c.outlined({0.1f, 0.4f, 0.9f, 0.9f}, base, litFrom(wood, 0.45f, 0.85f), outlineOf(wood), 0.025f);
  auto lid = [](Vec p) { return sdf::roundBox(p, {0.5f, 0.42f}, 0.35f, 0.07f, 0.05f); };
  c.outlined({0.1f, 0.3f, 0.9f, 0.52f}, lid, litFrom(wood, 0.34f, 0.5f), outlineOf(wood), 0.025f);
  // The straps span y 0.34 to 0.82, across both lid and base, so they must be drawn after the two.
  for (float x : {0.29f, 0.71f}) {
    c.outlined(
        {x - 0.06f, 0.3f, x + 0.06f, 0.86f},
        [x](Vec p) {
          return sdf::roundBox(p, {x, 0.58f}, 0.035f, 0.24f, 0.01f);
        },
        litFrom(t.metal, 0.3f, 0.85f), t.metalDark, 0.015f);
  }
  c.outlined(
      around({0.5f, 0.56f}, 0.08f),
      [](Vec p) {
        return sdf::roundBox(p, {0.5f, 0.56f}, 0.05f, 0.06f, 0.02f);
      },
      t.metal, t.metalDark, 0.015f);
  c.fill(
      around({0.5f, 0.57f}, 0.03f),
      [](Vec p) {
        return sdf::circle(p, {0.5f, 0.555f}, 0.014f);
      },
      t.metalDark);
}

void trove(Canvas& c, const Theme& t) {
  glowSpot(c, {0.5f, 0.5f}, 0.5f, withAlpha(t.glow, 0.8f));
  groundShadow(c, {0.5f, 0.86f}, 0.4f, 0.06f);
  const Vec coins[] = {{0.24f, 0.78f}, {0.38f, 0.8f}, {0.62f, 0.8f}, {0.76f, 0.78f},
                       {0.31f, 0.7f},  {0.69f, 0.7f}, {0.5f, 0.82f}};
  // Drawn before the crown, whose foot hides the tops of the two upper coins. Each coin is lit
  // over its own height rather than the heap's.
  for (Vec at : coins) {
    c.outlined(
        around(at, 0.1f), [&](Vec p) { return sdf::circle(p, at, 0.085f); },
        litFrom(t.metal, at.y - 0.08f, at.y + 0.08f), t.metalDark, 0.02f);
  }
  // The points run in order from the left foot over the three tips to the right foot, and the
  // closing side forms the base. The outer two dips at y 0.46 lie between the tips.
  const Vec crown[] = {{0.22f, 0.68f}, {0.18f, 0.3f}, {0.35f, 0.46f}, {0.5f, 0.2f},
                       {0.65f, 0.46f}, {0.82f, 0.3f}, {0.78f, 0.68f}};
  auto shape = [&](Vec p) { return sdf::polygon(p, crown) - 0.015f; };
  c.outlined({0.1f, 0.1f, 0.9f, 0.75f}, shape, litFrom(t.metal, 0.25f, 0.7f), t.metalDark, 0.025f);
  c.fill(
      {0.1f, 0.55f, 0.9f, 0.7f},
      [&](Vec p) { return sdf::meet(shape(p) + 0.012f, std::abs(p.y - 0.61f) - 0.04f); },
      darken(t.metal, 0.18f));
  // These repeat the three tips in crown, so a tip that moves has to be changed in both places.
  const Vec tips[] = {{0.18f, 0.3f}, {0.5f, 0.2f}, {0.82f, 0.3f}};
  for (int i = 0; i < 3; ++i) {
    // Picks entries 2, 6 and 0 of the set's number colours; the remainder keeps the last one, 10,
    // inside the ten entries.
    const Rgba gem = t.numbers[(i * 4 + 2) % 10];
    c.outlined(
        around(tips[i], 0.06f), [&](Vec p) { return sdf::circle(p, tips[i], 0.045f); },
        lighten(gem, 0.1f), outlineOf(gem), 0.015f);
  }
  for (float x : {0.34f, 0.5f, 0.66f}) {
    // Truncation turns 0.34, 0.5 and 0.66 into entries 3, 5 and 6, so the right gem has the same
    // base colour as the one on the middle tip.
    const Rgba gem = t.numbers[static_cast<int>(x * 10) % 10];
    c.outlined(
        around({x, 0.61f}, 0.04f),
        [x](Vec p) {
          return sdf::circle(p, {x, 0.61f}, 0.028f);
        },
        gem, outlineOf(gem), 0.012f);
  }
  twinkle(c, {0.3f, 0.4f}, 0.07f, Rgba{1, 1, 1, 0.95f});
  twinkle(c, {0.72f, 0.24f}, 0.05f, Rgba{1, 1, 1, 0.9f});
}

}  // namespace

// The level indexes size directly and has to be 0, 1 or 2. Each relic is drawn as if it filled the
// tile, and the sub-canvas shrinks it, outlines included.
void drawRelic(Canvas& c, const Theme& t, int level) {
  // Each relic is bigger than the last: 78 %, 90 % and the full tile.
  const float size[] = {0.78f, 0.9f, 1.0f};
  const float s = size[level];
  // Centred across, but with four fifths of the spare height above. At level 0 the spare is 0.22,
  // so 0.176 lies above and 0.044 below, and the small urn stands low in its tile.
  Canvas in = c.sub({(1 - s) / 2, (1 - s) * 0.8f}, s);
  if (level == 0) urn(in, t);
  if (level == 1) chest(in, t);
  if (level == 2) trove(in, t);
}

// Paints from back to front: shadow, horns, feet, body, belly and then the face. The order
// matters, since the body covers the roots of the horns and the tops of the feet.
void drawMonster(Canvas& c, const Theme& t) {
  const Rgba skin = t.monster, line = t.monsterDark;
  groundShadow(c, {0.5f, 0.9f}, 0.3f, 0.05f);
  // Horns (set 1) or crystal spikes (set 2) behind the head.
  for (float side : {-1.0f, 1.0f}) {
    // For side 1 the plain horn is (0.66, 0.30), (0.80, 0.12), (0.80, 0.36), and side -1 mirrors
    // it about x 0.5. Mirroring reverses the direction of the points, so polygon has to accept
    // either one.
    const Vec horn[3] = {{0.5f + side * 0.16f, 0.3f},
                         {0.5f + side * (t.crystal ? 0.22f : 0.3f), t.crystal ? 0.06f : 0.12f},
                         {0.5f + side * 0.3f, 0.36f}};
    const Rgba hc = t.crystal ? hex(0x9fe8ff) : hex(0xf3e2b8);
    c.outlined(
        {0.1f, 0.0f, 0.9f, 0.45f}, [&](Vec p) { return sdf::polygon(p, horn) - 0.01f; },
        litFrom(hc, 0.06f, 0.36f), darken(line, 0.2f), 0.022f);
  }
  for (float x : {0.36f, 0.64f}) {
    c.outlined(
        around({x, 0.86f}, 0.1f, 0.07f),
        [x](Vec p) {
          return sdf::roundBox(p, {x, 0.86f}, 0.085f, 0.05f, 0.05f);
        },
        darken(skin, 0.15f), line, 0.022f);
  }
  auto shape = [](Vec p) {
    return sdf::blendUnite(sdf::circle(p, {0.5f, 0.5f}, 0.3f),
                           sdf::roundBox(p, {0.5f, 0.7f}, 0.31f, 0.13f, 0.12f), 0.08f);
  };
  c.outlined(
      {0.1f, 0.15f, 0.9f, 0.9f}, shape,
      [&](Vec p) {
        // The light is centred up and left of the middle, so the skin darkens towards the lower
        // right.
        const float d = length(p - Vec{0.4f, 0.35f});
        // Sampled at local positions, not pixels, so the mottling stays in place at any density.
        // Where the noise is under 0.5, n is negative and lighten darkens instead.
        const float n = valueNoise(p.x * 14, p.y * 14, 3) - 0.5f;
        return lighten(mix(lighten(skin, 0.25f), darken(skin, 0.3f), smoothstep(0.05f, 0.55f, d)),
                       n * 0.08f);
      },
      line, 0.028f);
  c.fill(
      {0.2f, 0.55f, 0.8f, 0.85f},
      [](Vec p) {
        return sdf::roundBox(p, {0.5f, 0.72f}, 0.18f, 0.1f, 0.1f);
      },
      withAlpha(lighten(skin, 0.45f), 0.6f), 0.01f);
  for (float x : {0.39f, 0.61f}) {
    const Vec eye{x, 0.46f};
    c.outlined(
        around(eye, 0.12f), [&](Vec p) { return sdf::circle(p, eye, 0.085f); }, hex(0xffffff), line,
        0.02f);
    // Both pupils shift the same way, so the eyes look in one direction. The shift is 0.025 long,
    // and with the pupil's radius of 0.048 that makes 0.073, still inside the white's 0.085.
    const Vec pupil = eye + Vec{0.015f, 0.02f};
    c.fill(
        around(pupil, 0.06f), [&](Vec p) { return sdf::circle(p, pupil, 0.048f); }, hex(0x1a1020));
    c.fill(
        around(pupil, 0.03f),
        [&](Vec p) {
          return sdf::circle(p, pupil + Vec{-0.018f, -0.02f}, 0.016f);
        },
        hex(0xffffff));
    c.fill(
        around({x, 0.585f}, 0.06f),
        [x](Vec p) {
          return sdf::circle(p, {x + (x < 0.5f ? -0.06f : 0.06f), 0.585f}, 0.035f);
        },
        hex(0xff7a9a, 0.45f), 0.02f);
  }
  // A small open smile with a tooth.
  auto mouth = [](Vec p) {
    // The circle spans y 0.485 to 0.635, and the cut at 0.585 keeps only the part below it, which
    // leaves a flat top and a curved lower lip.
    const float lower = sdf::circle(p, {0.5f, 0.56f}, 0.075f);
    return sdf::meet(lower, -(p.y - 0.585f));
  };
  c.outlined({0.38f, 0.5f, 0.62f, 0.68f}, mouth, hex(0x5a1a2a), line, 0.015f);
  // Hangs from just under the mouth's flat top, with its point downwards, and is drawn last to lie
  // over the mouth.
  const Vec tooth[3] = {{0.51f, 0.59f}, {0.55f, 0.59f}, {0.53f, 0.62f}};
  c.fill(
      {0.48f, 0.57f, 0.58f, 0.64f}, [&](Vec p) { return sdf::polygon(p, tooth); }, hex(0xffffff));
}

}  // namespace gd::art
