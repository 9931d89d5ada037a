// The big pictures: the menu's glowing cave, the game's name, and the four panels of the
// intro story. Canvas units are the picture's height; x runs to `ratio`.
#include <algorithm>
#include <array>
#include <string>

#include "art/art.h"
#include "art/glyphs.h"
#include "art/noise.h"
#include "art/pieces.h"
#include "art/sdf.h"

namespace gd::art {
namespace {

// Paints the large pictures back to front: a cave backdrop, rock walls and a floor, then crystals,
// figures, tiles and drifting lights, each fill covering what came before, so the order of calls
// is part of the picture. Shapes are signed distances, negative inside, with y pointing down.
// Irregular edges and scattered lights come from seeded noise, so a picture repeats exactly. The
// menu's crystals are kept in tables read both by the drawing and by busyRegions, which reports
// where they stand. Comic panels share the same scenery helpers and are clipped to a rounded frame
// at the end.
const Rgba kCaveTop = hex(0x120a2a), kCaveBottom = hex(0x2a1a4a);

// A light in the depth of the cave, painted into the backdrop in the same pass.
struct Glow {
  Vec at;
  // Must not be zero, as caveBackdrop divides by it even when there is no glow.
  float radius = 1;
  // Alpha is the strength at the centre; the default of 0 leaves the backdrop unlit.
  Rgba colour = {0, 0, 0, 0};
};

void caveBackdrop(Canvas& c, float ratio, uint32_t seed, Glow glow = {}) {
  const Box all{0, 0, ratio, 1};
  c.fill(
      all,
      [&](Vec p) {
        // A box twice the picture's size, so its edge falls outside and no pixel at the border is
        // half covered.
        return sdf::roundBox(p, {ratio / 2, 0.5f}, ratio, 1, 0);
      },
      [&](Vec p) {
        const float n = valueNoise(p.x * 9, p.y * 9, seed);
        const Rgba base = lighten(mix(kCaveTop, kCaveBottom, p.y), (n - 0.5f) * 0.08f);
        // 1 at the light's centre, 0 from `radius` outwards; squaring it below softens the
        // falloff. With the menu's alpha of 0.45, the weight halfway out is 0.45 * 0.25, about
        // 0.11.
        const float t = 1 - clamp01(length(p - glow.at) / glow.radius);
        return mix(base, withAlpha(glow.colour, 1), glow.colour.a * t * t);
      });
}

// A wall outline along one edge of a picture: 1D noise sampled once, looked up per pixel.
class Profile {
 public:
  // `low` and `high` say how many noise cells fit along the edge, broad bumps and fine jags. The
  // noise stays in 0..1, so the outline stays between `base` and `base + lowAmp + highAmp`;
  // rockWalls sizes its strips by that upper bound.
  Profile(uint32_t seed, float base, float low, float lowAmp, float high, float highAmp) {
    for (size_t i = 0; i < kSamples; ++i) {
      const float t = static_cast<float>(i) / (kSamples - 1);
      v_[i] = base + valueNoise(t * low, 0.5f, seed) * lowAmp +
              valueNoise(t * high, 1.5f, seed) * highAmp;
    }
  }
  float operator()(float t) const {
    const float at = clamp01(t) * (kSamples - 1);
    // Held to the last but one sample so that i + 1 stays in the array: t = 1 gives at = 255 and i
    // = 254, and the full step from there lands on the last sample.
    const size_t i = std::min(kSamples - 2, static_cast<size_t>(at));
    return v_[i] + (v_[i + 1] - v_[i]) * (at - static_cast<float>(i));
  }

 private:
  static constexpr size_t kSamples = 256;
  float v_[kSamples];
};

// Jagged rock walls rising from the sides and hanging from the roof.
void rockWalls(Canvas& c, float ratio, uint32_t seed, Rgba colour) {
  // Side walls scale with the picture's width, while the roof is measured in heights. At most the
  // left and right walls reach 0.17 * k inwards and the roof 0.135 down. The strips filled below
  // are 0.19 * k, 0.18 * k and 0.14, so raising an amplitude means widening its strip, or the rock
  // is cut off straight.
  const float k = ratio * 1.6f;
  const Profile left(seed, 0.04f * k, 7, 0.1f * k, 23, 0.03f * k);
  const Profile right(seed + 1, 0.05f * k, 6, 0.1f * k, 19, 0.02f * k);
  const Profile roof(seed + 2, 0.05f, 12, 0.07f, 31, 0.015f);
  auto shape = [&](Vec p) {
    // The smallest of the three distances joins both walls and the roof into one shape, so the
    // corners merge and all strips can share it.
    return std::min({p.x - left(p.y), (ratio - p.x) - right(p.y), p.y - roof(p.x / ratio)});
  };
  auto paint = [&](Vec p) {
    return mix(colour, darken(colour, 0.5f), valueNoise(p.x * 20, p.y * 20, seed + 5));
  };
  // Three strips rather than the whole picture: the middle is open cave.
  c.fill({0, 0, 0.19f * k, 1}, shape, paint);
  c.fill({ratio - 0.18f * k, 0, ratio, 1}, shape, paint);
  // This strip starts and ends where the side strips do, so no area of rock is painted twice.
  c.fill({0.19f * k, 0, ratio - 0.18f * k, 0.14f}, shape, paint);
}

// The five corners of one crystal standing on `foot`, `h` tall, its tip leaning by `lean`.
std::array<Vec, 5> crystalPoints(Vec foot, float h, float lean) {
  // Half the width at the foot. For h = 0.08 and lean = -0.2 it is 0.0176, and the tip stands 0.08
  // above the foot and 0.016 to its left.
  const float w = h * 0.22f;
  return {Vec{foot.x - w, foot.y}, Vec{foot.x - w * 0.9f + lean * h * 0.7f, foot.y - h * 0.75f},
          foot + Vec{lean * h, -h}, Vec{foot.x + w * 0.9f + lean * h * 0.7f, foot.y - h * 0.75f},
          Vec{foot.x + w, foot.y}};
}

// The polygon's own bounds: the outline and the edge's pixel are added by the canvas.
Box boundsOf(const std::array<Vec, 5>& pts) {
  Box bounds{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Vec& q : pts) {
    bounds = {std::min(bounds.x0, q.x), std::min(bounds.y0, q.y), std::max(bounds.x1, q.x),
              std::max(bounds.y1, q.y)};
  }
  return bounds;
}

void crystal(Canvas& c, Vec foot, float h, float lean, Rgba colour) {
  const float w = h * 0.22f;
  const std::array<Vec, 5> pts = crystalPoints(foot, h, lean);
  // The glow goes down first so that the crystal stands in front of its own light.
  glowSpot(c, foot + Vec{lean * h * 0.5f, -h * 0.5f}, h * 0.9f, withAlpha(colour, 0.45f));
  c.outlined(
      boundsOf(pts), [&](Vec p) { return sdf::polygon(p, pts); },
      [&](Vec p) {
        // Only the sign matters: the dividing line runs from the foot to the tip, following the
        // lean, with a light facet on its left and a darker one on its right.
        const float side = (p.x - (foot.x + lean * (foot.y - p.y))) / w;
        return side < 0 ? lighten(colour, 0.35f) : darken(colour, 0.15f);
      },
      darken(colour, 0.6f), h * 0.03f);
}

// A cluster is three crystals: `h` tall in the middle, smaller ones leaning out on each side.
struct Crystal {
  // `dx` and `h` are shares of the cluster's height, and `light` is how much the colour is
  // lightened. In a cluster 0.14 tall, the left crystal stands 0.035 to the left and is 0.084
  // tall.
  float dx, h, lean, light;
};
// The middle crystal comes last so that it overlaps the two beside it.
constexpr Crystal kCluster[] = {
    {-0.25f, 0.6f, -0.3f, 0}, {0.25f, 0.7f, 0.25f, 0}, {0, 1, 0.02f, 0.1f}};

void crystalCluster(Canvas& c, Vec foot, float h, Rgba colour) {
  for (const Crystal& k : kCluster) {
    crystal(c, foot + Vec{h * k.dx, 0}, h * k.h, k.lean, lighten(colour, k.light));
  }
}

// The menu background's crystals: x as a fraction of the width, y and h of the height.
struct CrystalSpot {
  float x, y, h;
  bool cluster;
  uint32_t colour;
  // Used for a single crystal; a cluster takes its leans from kCluster.
  float lean;
};
constexpr CrystalSpot kMenuCrystals[] = {{0.12f, 0.78f, 0.14f, true, 0x7ae0ff, 0},
                                         {0.86f, 0.7f, 0.12f, true, 0xd08cff, 0},
                                         {0.7f, 0.95f, 0.1f, true, 0xffc46b, 0},
                                         {0.3f, 0.97f, 0.08f, false, 0x8affc8, -0.2f}};

void floorBand(Canvas& c, float ratio, float top, Rgba colour) {
  c.fill(
      {0, top - 0.05f, ratio, 1},
      [&](Vec p) { return top + valueNoise(p.x * 14, 2, 9) * 0.03f - p.y; },
      [&](Vec p) { return mix(colour, darken(colour, 0.5f), (p.y - top) * 3); });
}

void motes(Canvas& c, float ratio, uint32_t seed, int count, Rgba colour) {
  for (int i = 0; i < count; ++i) {
    // The second argument of hash01 picks an independent value for each property of mote i, so
    // raising `count` adds motes without moving the earlier ones.
    const Vec at{hash01(i, 1, seed) * ratio, 0.1f + hash01(i, 2, seed) * 0.75f};
    // The product of two hashes favours small motes: the radius lies between 0.002 and 0.007, and
    // two middling hashes of 0.5 give 0.00325.
    const float r = 0.002f + 0.005f * hash01(i, 3, seed) * hash01(i, 4, seed);
    glowSpot(c, at, r * 5, withAlpha(colour, 0.4f));
    c.fill(
        around(at, r), [&](Vec p) { return sdf::circle(p, at, r); }, colour);
  }
}

// A hooded explorer holding up a lantern; `size` is the figure's height.
void lanternBearer(Canvas& c, Vec foot, float size) {
  // Turns figure units into canvas points, with y measured upwards from the foot and 1 equal to
  // `size`. At size 0.3 the lamp point is 0.099 right of the foot and 0.186 above it.
  auto at = [&](float x, float y) { return foot + Vec{x * size, -y * size}; };
  const Vec lamp = at(0.33f, 0.62f);
  glowSpot(c, lamp, size * 0.9f, hex(0xffc45a, 0.55f));
  const Rgba cloak = hex(0x7a3e2a), line = hex(0x1a0c08);
  const Vec body[4] = {at(-0.2f, 0), at(-0.1f, 0.62f), at(0.1f, 0.62f), at(0.2f, 0)};
  c.outlined(
      around(foot, size), [&](Vec p) { return sdf::polygon(p, body) - size * 0.03f; },
      [&](Vec p) {
        // A hard step in the cloak: the lowest 0.3 of the figure takes the dark tone, the rest
        // leans towards the light one.
        return mix(lighten(cloak, 0.2f), darken(cloak, 0.3f),
                   (foot.y - p.y) < size * 0.3f ? 1.0f : 0.3f);
      },
      line, size * 0.02f);
  c.outlined(
      around(foot, size),
      [&](Vec p) {
        return sdf::capsule(p, at(0.08f, 0.5f), lamp + Vec{0, size * 0.06f}, size * 0.04f);
      },
      cloak, line, size * 0.02f);
  const Vec head = at(0, 0.74f);
  c.outlined(
      around(head, size * 0.2f), [&](Vec p) { return sdf::circle(p, head, size * 0.13f); },
      hex(0x5a2e1e), line, size * 0.02f);
  c.fill(
      around(head, size * 0.1f),
      [&](Vec p) {
        return sdf::circle(p, head + Vec{size * 0.04f, size * 0.02f}, size * 0.075f);
      },
      hex(0xffd9b0));
  c.fill(
      around(lamp, size * 0.2f),
      [&](Vec p) {
        return sdf::capsule(p, lamp, lamp + Vec{0, size * 0.07f}, size * 0.012f);
      },
      line);
  c.outlined(
      around(lamp, size * 0.2f),
      [&](Vec p) {
        return sdf::roundBox(p, lamp + Vec{0, size * 0.13f}, size * 0.05f, size * 0.07f,
                             size * 0.02f);
      },
      hex(0xfff1b0), hex(0x6a3a10), size * 0.015f);
}

void frame(Canvas& c, float ratio) {
  c.fill(
      {0, 0, ratio, 1},
      [&](Vec p) {
        // The absolute value turns the rounded box into a band 0.012 to either side of its edge.
        // The outer side must match the clip in drawComic, or picture would show outside the gold.
        return std::abs(sdf::roundBox(p, {ratio / 2, 0.5f}, ratio / 2 - 0.02f, 0.48f, 0.04f)) -
               0.012f;
      },
      hex(0xf7c948));
}

void comicEnter(Canvas& c, float ratio) {
  c.fill(
      {0, 0, ratio, 1},
      [&](Vec p) {
        return sdf::roundBox(p, {ratio / 2, 0.5f}, ratio, 1, 0);
      },
      [](Vec p) { return mix(hex(0x3a6ab0), hex(0xf2a65a), p.y); });
  const Vec mouth{ratio * 0.5f, 0.62f};
  c.fill(
      {0, 0.1f, ratio, 1},
      [&](Vec p) {
        // Negating the mouth's distance makes rock of what lies outside it. The noise lets the
        // rock creep up to 0.01 into the mouth, and the mouth, filled next with the plain shape,
        // covers that overlap, so no sky shows along the seam.
        return -(sdf::roundBox(p, mouth + Vec{0, 0.1f}, ratio * 0.26f, 0.3f, ratio * 0.25f)) +
               (p.y < 0.25f ? 0.25f - p.y : 0) - valueNoise(p.x * 20, p.y * 20, 4) * 0.01f;
      },
      [](Vec p) { return mix(hex(0x6a4a3a), hex(0x3a2418), fbm(p.x * 18, p.y * 18, 2)); });
  c.fill(
      {0, 0, ratio, 1},
      [&](Vec p) {
        return sdf::roundBox(p, mouth + Vec{0, 0.1f}, ratio * 0.26f, 0.3f, ratio * 0.25f);
      },
      [&](Vec p) { return mix(hex(0x1a1030), hex(0x2a1a4a), (p.y - 0.4f) * 2); });
  crystalCluster(c, {ratio * 0.42f, 0.9f}, 0.09f, hex(0x7ae0ff));
  crystalCluster(c, {ratio * 0.62f, 0.88f}, 0.07f, hex(0xd08cff));
  motes(c, ratio, 3, 14, hex(0xfff2b0));
  floorBand(c, ratio, 0.9f, hex(0x4a3a2a));
  // Drawn after the floor, with the feet at 0.93, the lowest its edge can lie, so the explorer
  // stands on ground.
  lanternBearer(c, {ratio * 0.22f, 0.93f}, 0.3f);
}

void comicStones(Canvas& c, float ratio, const Theme& t) {
  caveBackdrop(c, ratio, 5);
  rockWalls(c, ratio, 6, hex(0x3a2a5a));
  floorBand(c, ratio, 0.72f, hex(0x3a2a4a));
  for (int i = 0; i < 3; ++i) {
    // The tile's top left corner: the middle stone sits 0.04 higher than its neighbours. The glow
    // is offset by 0.07, half the tile's size, to sit behind its centre.
    const Vec at{ratio * (0.38f + 0.2f * i), 0.64f - 0.04f * (i % 2)};
    glowSpot(c, at + Vec{0.07f, 0.07f}, 0.16f, withAlpha(t.numbers[i], 0.6f));
    Canvas tile = c.sub(at, 0.14f);
    drawNumber(tile, t, i + 1);
  }
  lanternBearer(c, {ratio * 0.2f, 0.86f}, 0.32f);
  motes(c, ratio, 7, 18, hex(0xcfefff));
}

void comicMonsters(Canvas& c, float ratio, const Theme& t) {
  caveBackdrop(c, ratio, 8);
  rockWalls(c, ratio, 9, hex(0x2a2a5a));
  floorBand(c, ratio, 0.7f, hex(0x2a2444));
  Canvas a = c.sub({ratio * 0.12f, 0.42f}, 0.28f);
  drawMonster(a, t);
  Canvas b = c.sub({ratio * 0.55f, 0.52f}, 0.22f);
  drawMonster(b, t);
  for (int i = 0; i < 2; ++i) {
    Canvas tile = c.sub({ratio * (0.2f + 0.45f * i), 0.76f + 0.05f * i}, 0.12f);
    // Gives the tiles 2 and 4.
    drawNumber(tile, t, 2 + i * 2);
  }
  for (int i = 0; i < 3; ++i) {
    const Vec at{ratio * 0.5f + i * 0.02f, 0.5f + i * 0.03f};
    c.fill(
        around(at, 0.03f),
        [&](Vec p) {
          return sdf::capsule(p, at, at + Vec{0.04f, 0}, 0.004f);
        },
        hex(0xffffff, 0.6f));
  }
  motes(c, ratio, 10, 12, hex(0xd0b0ff));
}

void comicTreasure(Canvas& c, float ratio, const Theme& t) {
  caveBackdrop(c, ratio, 11);
  rockWalls(c, ratio, 12, hex(0x3a2a5a));
  floorBand(c, ratio, 0.78f, hex(0x3a2a4a));
  glowSpot(c, {ratio * 0.5f, 0.42f}, 0.4f, hex(0xffd36a, 0.6f));
  for (int i = 0; i < 3; ++i) {
    Canvas tile = c.sub({ratio * (0.1f + 0.3f * i), 0.7f}, 0.14f);
    drawNumber(tile, t, 9);
  }
  for (int i = 0; i < 3; ++i) {
    const Vec from{ratio * (0.17f + 0.3f * i) + 0.02f, 0.68f};
    const Vec to{ratio * 0.5f, 0.55f};
    // Each ray stops 55% of the way to the point below the treasure, so the three point at it
    // without meeting.
    const Vec mid = from + (to - from) * 0.55f;
    c.fill(
        {0, 0.4f, ratio, 0.8f}, [&](Vec p) { return sdf::capsule(p, from, mid, 0.006f); },
        hex(0xfff2b0, 0.8f));
  }
  // Moved left by half its size of 0.32 to stand centred, and drawn after the glow and rays so
  // that it covers them.
  Canvas treasure = c.sub({ratio * 0.5f - 0.16f, 0.2f}, 0.32f);
  drawRelic(treasure, t, 2);
  twinkle(c, {ratio * 0.25f, 0.25f}, 0.04f, hex(0xffffff));
  twinkle(c, {ratio * 0.78f, 0.3f}, 0.03f, hex(0xffffff));
  motes(c, ratio, 13, 20, hex(0xfff2b0));
}

}  // namespace

void drawMenuBackground(Canvas& c, float ratio) {
  caveBackdrop(c, ratio, 1, {{ratio * 0.5f, 0.45f}, 0.45f, hex(0x6a4ad0, 0.45f)});
  rockWalls(c, ratio, 2, hex(0x2a1e4a));
  for (const CrystalSpot& k : kMenuCrystals) {
    const Vec foot{ratio * k.x, k.y};
    if (k.cluster) {
      crystalCluster(c, foot, k.h, hex(k.colour));
    } else {
      crystal(c, foot, k.h, k.lean, hex(k.colour));
    }
  }
  // The floor follows the crystals and hides the foot of the one at y 0.97, as its edge lies no
  // lower than 0.96; the clusters at 0.78 and 0.7 stand clear above it.
  floorBand(c, ratio, 0.93f, hex(0x24183e));
  motes(c, ratio, 3, 40, hex(0xfff2c8));
}

void drawLogo(Canvas& c, float ratio) {
  const Vec mid{ratio / 2, 0.52f};
  glowSpot(c, mid, ratio * 0.4f, hex(0x8a6cf0, 0.35f));
  TextStyle glow;
  glow.height = 0.4f;
  glow.weight = 0.2f;
  glow.spacing = 0.14f;
  glow.outline = 0.2f;
  glow.outlineColour = hex(0x2a1050);
  const TextShape back("GLIMMERDEEP", mid, glow);
  back.draw(c, hex(0x2a1050));
  // A copy, so height, weight and spacing stay equal and both layers' letters fall in the same
  // places. The outlines differ, 0.08 behind and 0.028 in front, which leaves a dark rim of about
  // 0.05 around the letters.
  TextStyle face = glow;
  face.outline = 0.07f;
  face.outlineColour = hex(0x7a3a08);
  const float top = mid.y - face.height / 2;
  TextShape("GLIMMERDEEP", mid, face).draw(c, [&](Vec p) {
    const float t = clamp01((p.y - top) / face.height);
    // The colour jumps at t = 0.45, y = 0.5 here, from pale gold to deeper orange, which gives the
    // letters a metallic horizon line.
    return t < 0.45f ? mix(hex(0xfffbe0), hex(0xffd84a), t / 0.45f)
                     : mix(hex(0xffb020), hex(0xe06a10), (t - 0.45f) / 0.55f);
  });
  twinkle(c, {mid.x - back.width() * 0.48f, mid.y - 0.3f}, 0.12f, hex(0xffffff));
  twinkle(c, {mid.x + back.width() * 0.47f, mid.y + 0.28f}, 0.09f, hex(0xfff2a0));
}

// The comic's stones, critters and relics are the ones the player meets on the board: the
// game's own art set.
void drawComic(Canvas& c, float ratio, int panel) {
  const Theme& t = theme(kGameArtSet);
  // `panel` counts from 1; a value outside 1..4 draws no scene, just the frame.
  if (panel == 1) comicEnter(c, ratio);
  if (panel == 2) comicStones(c, ratio, t);
  if (panel == 3) comicMonsters(c, ratio, t);
  if (panel == 4) comicTreasure(c, ratio, t);
  // The picture ends at the outer edge of its rounded frame.
  c.keepInside({0, 0, ratio, 1}, [&](Vec p) {
    return sdf::roundBox(p, {ratio / 2, 0.5f}, ratio / 2 - 0.02f, 0.48f, 0.04f) - 0.012f;
  });
  // After the clip, so that the gold band lies over the trimmed edge of the scene.
  frame(c, ratio);
}

// Gives one box per crystal of the menu picture, as fractions of its width and height, and an
// empty list for any other name. Boxes cover the crystals' bodies without outline or glow.
std::vector<Region> busyRegions(std::string_view name) {
  std::vector<Region> out;
  if (name != "bg_menu") return out;
  // Crystals are sized in picture heights, so a box's width as a fraction depends on this ratio;
  // it has to agree with the one the background is drawn at.
  const float ratio = 0.5625f;
  auto add = [&](Box b) { out.push_back({b.x0 / ratio, b.y0, b.x1 / ratio, b.y1}); };
  for (const CrystalSpot& k : kMenuCrystals) {
    const Vec foot{ratio * k.x, k.y};
    if (!k.cluster) {
      // The single crystal at x 0.3 gives a box from about 0.25 to 0.33 across and 0.89 to 0.97
      // down.
      add(boundsOf(crystalPoints(foot, k.h, k.lean)));
      continue;
    }
    for (const Crystal& part : kCluster) {
      // Repeats the placement in crystalCluster; a change to how clusters are laid out there has
      // to be made here too.
      add(boundsOf(crystalPoints(foot + Vec{k.h * part.dx, 0}, k.h * part.h, part.lean)));
    }
  }
  return out;
}

}  // namespace gd::art
