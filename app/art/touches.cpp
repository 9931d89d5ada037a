/*
 * Draws soft light: a glow that fades from its centre, and a four-pointed star laid over such a
 * glow.
 */
#include "art/pieces.h"
#include "art/sdf.h"

namespace gd::art {

void glowSpot(Canvas& c, Vec at, float radius, Rgba colour) {
  c.fill(
      around(at, radius), [&](Vec p) { return sdf::circle(p, at, radius); },
      [&](Vec p) {
        // Squaring t makes the fade steeper near the centre: halfway out, alpha is a quarter of
        // the colour's.
        const float t = 1 - clamp01(length(p - at) / radius);
        return withAlpha(colour, colour.a * t * t);
      });
}

void twinkle(Canvas& c, Vec at, float size, Rgba colour) {
  Vec pts[8];
  sdf::starPoints(pts, at, size, size * 0.22f);
  glowSpot(c, at, size * 0.9f, withAlpha(colour, 0.5f * colour.a));
  c.fill(
      around(at, size), [&](Vec p) { return sdf::polygon(p, pts); }, colour);
}

}  // namespace gd::art
