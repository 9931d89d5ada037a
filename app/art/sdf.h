#pragma once
// Signed distances of the shapes the art is built from (negative inside), and ways to combine
// them. Everything is inline: these run once per pixel.

#include <initializer_list>
#include <span>

#include "art/canvas.h"

namespace gd::art::sdf {

inline float circle(Vec p, Vec c, float r) {
  return length(p - c) - r;
}

// A box of half extents (hx, hy) around c with corners rounded by r.
inline float roundBox(Vec p, Vec c, float hx, float hy, float r) {
  const float qx = std::abs(p.x - c.x) - hx + r, qy = std::abs(p.y - c.y) - hy + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A stroke from a to b with round caps, radius r.
inline float capsule(Vec p, Vec a, Vec b, float r) {
  const Vec pa = p - a, ba = b - a;
  const float len2 = dot(ba, ba);
  const float h = len2 > 0 ? clamp01(dot(pa, ba) / len2) : 0.0f;
  return length(pa - ba * h) - r;
}

// A regular octagon with flat sides up, down, left and right, `inner` from centre to side.
// Exact inside and near the edges, which is all the antialiasing needs.
inline float octagon(Vec p, Vec c, float inner) {
  const float ax = std::abs(p.x - c.x), ay = std::abs(p.y - c.y);
  return std::max({ax, ay, (ax + ay) * 0.70710678f}) - inner;
}

inline float ring(Vec p, Vec c, float r, float halfWidth) {
  return std::abs(length(p - c) - r) - halfWidth;
}

// A closed polygon (any winding, may be concave).
inline float polygon(Vec p, std::span<const Vec> v) {
  float d = dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec e = v[j] - v[i], w = p - v[i];
    const Vec b = w - e * clamp01(dot(w, e) / dot(e, e));
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// The corners of a regular star (inner == outer gives a regular polygon), first point up.
template <size_t N>
void starPoints(Vec (&out)[N], Vec c, float outer, float inner, float turn = 0) {
  for (size_t i = 0; i < N; ++i) {
    const float a = -1.5707963f + turn + 6.2831853f * static_cast<float>(i) / N;
    const float r = (i % 2 == 0) ? outer : inner;
    out[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  }
}

inline float unite(float a, float b) {
  return std::min(a, b);
}
inline float cut(float a, float b) {
  return std::max(a, -b);
}
inline float meet(float a, float b) {
  return std::max(a, b);
}
// A union whose seams are rounded over a width of k.
inline float blendUnite(float a, float b, float k) {
  const float h = clamp01(0.5f + 0.5f * (b - a) / k);
  return b + (a - b) * h - k * h * (1 - h);
}

}  // namespace gd::art::sdf
