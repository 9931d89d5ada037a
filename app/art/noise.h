#pragma once
// Cheap value noise for stone, crystal and ground textures. Deterministic, so every drawing of
// a template gives the same pixels.

#include <cmath>
#include <cstdint>

namespace gd::art {

inline float hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Smooth noise in 0..1 with features about one unit apart; `period` > 0 makes it wrap in x and
// y with that many cells, so a tile of the noise joins its neighbours without a seam.
inline float valueNoise(float x, float y, uint32_t seed, int period = 0) {
  const float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int cx, int cy) {
    if (period > 0) {
      cx = ((cx % period) + period) % period;
      cy = ((cy % period) + period) % period;
    }
    return hash01(cx, cy, seed);
  };
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Two octaves: broad shapes plus grain.
inline float fbm(float x, float y, uint32_t seed, int period = 0) {
  return 0.65f * valueNoise(x, y, seed, period) +
         0.35f * valueNoise(x * 2, y * 2, seed + 1, period * 2);
}

}  // namespace gd::art
