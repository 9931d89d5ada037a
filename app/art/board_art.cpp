// The board's floor, the marker under placed tiles, and the cave wall around the free cells.
//
// Wall pieces are drawn for rotation 0 from the sides they close (the board turns them):
// 13 left; 16 right; 11 left and right; 14 top and bottom; 7 top and left; 2 top and right;
// 5 bottom and left; 6 top, bottom and left; 1 top, bottom and right; 3 all four; 111 and 112
// a small inner corner at the top left and top right. Every wall has the same depth and the
// same wave at both ends of a side, so pieces join their neighbours whichever way they turn.
#include "art/noise.h"
#include "art/pieces.h"
#include "art/sdf.h"

namespace gd::art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDepth = 0.19f;  // wall depth as a share of the cell

// Depth of the wall at position t (0..1) along a side: equal at both ends and symmetric.
float wallDepth(float t) {
  const float a = std::sin(2 * kPi * t), b = std::sin(3 * kPi * t);
  return kDepth * (0.85f + 0.22f * a * a + 0.18f * b * b);
}

struct Sides {
  bool top = false, bottom = false, left = false, right = false;
  bool cornerTopLeft = false, cornerTopRight = false;
};

Sides sidesOf(int type) {
  Sides s;
  switch (type) {
    case 1:
      s.top = s.bottom = s.right = true;
      break;
    case 2:
      s.top = s.right = true;
      break;
    case 3:
      s.top = s.bottom = s.left = s.right = true;
      break;
    case 5:
      s.bottom = s.left = true;
      break;
    case 6:
      s.top = s.bottom = s.left = true;
      break;
    case 7:
      s.top = s.left = true;
      break;
    case 11:
      s.left = s.right = true;
      break;
    case 13:
      s.left = true;
      break;
    case 14:
      s.top = s.bottom = true;
      break;
    case 16:
      s.right = true;
      break;
    case 111:
      s.cornerTopLeft = true;
      break;
    case 112:
      s.cornerTopRight = true;
      break;
    default:
      break;
  }
  return s;
}

// Distance into the open cell from the wall (negative inside rock), and the rock's texture
// coordinates (along the side, depth from the cell edge) of the nearest side.
struct WallHit {
  float d;
  float along, depth;
};

WallHit wallAt(const Sides& s, Vec p) {
  WallHit best{1e9f, 0, 0};
  float merged = 1e9f;
  auto side = [&](bool on, float along, float depth) {
    if (!on) return;
    const float d = depth - wallDepth(along);
    merged = merged > 1e8f ? d : sdf::blendUnite(merged, d, 0.1f);
    if (d < best.d) best = {d, along, depth};
  };
  side(s.top, p.x, p.y);
  side(s.bottom, p.x, 1 - p.y);
  side(s.left, p.y, p.x);
  side(s.right, p.y, 1 - p.x);
  auto corner = [&](bool on, Vec at) {
    if (!on) return;
    const float r = length(p - at);
    const float d = r - wallDepth(0);
    merged = std::min(merged, d);
    if (d < best.d) best = {d, std::atan2(p.y - at.y, std::abs(p.x - at.x)) / kPi, r};
  };
  corner(s.cornerTopLeft, {0, 0});
  corner(s.cornerTopRight, {1, 0});
  best.d = merged;
  return best;
}

Rgba rockPaint(const Theme& t, const WallHit& h) {
  // Wraps once per side, so the grain matches where two pieces meet.
  const float grain = fbm(h.along * 6, h.depth * 40, t.set * 11, 6);
  const float rim = smoothstep(-0.05f, 0.0f, h.d);
  Rgba c = mix(t.rockDark, t.rockMid, smoothstep(0.0f, kDepth, h.depth) * 0.5f + grain * 0.5f);
  c = mix(c, t.rockLight, rim * 0.7f);
  if (t.crystal && grain > 0.72f) c = mix(c, t.rockLight, 0.6f);
  return c;
}

}  // namespace

void drawGridMarker(Canvas& c, const Theme& t) {
  const float r = t.crystal ? 0.08f : 0.16f;
  auto shape = [r](Vec p) { return sdf::roundBox(p, {0.5f, 0.5f}, 0.46f, 0.46f, r); };
  c.fill({0, 0, 1, 1}, shape, t.plate);
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return std::abs(shape(p) + 0.03f) - 0.012f; },
      withAlpha(lighten(t.plate, 0.5f), t.plate.a * 1.4f));
}

void drawGround(Canvas& c, const Theme& t) {
  // Stretched over the whole board, so only broad light and no grain.
  c.fill(
      {0, 0, 1, 1},
      [](Vec p) {
        return sdf::roundBox(p, {0.5f, 0.5f}, 0.6f, 0.6f, 0);
      },
      [&](Vec p) {
        const float d = length(p - Vec{0.5f, 0.45f});
        return mix(t.groundTop, t.groundBottom, smoothstep(0.1f, 0.75f, d));
      });
}

void drawEdge(Canvas& c, const Theme& t, int type) {
  const Sides s = sidesOf(type);
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return wallAt(s, p).d - 0.05f; }, Rgba{0, 0, 0, 0.35f}, 0.08f);
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return wallAt(s, p).d - 0.015f; }, t.rockDark);
  c.fill(
      {0, 0, 1, 1}, [&](Vec p) { return wallAt(s, p).d; },
      [&](Vec p) { return rockPaint(t, wallAt(s, p)); });
}

}  // namespace gd::art
