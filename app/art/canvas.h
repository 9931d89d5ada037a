#pragma once
// The rasteriser under every template: shapes are signed distance functions filled with a
// paint, and the distance gives each edge pixel its exact coverage (analytic antialiasing).
// A Canvas is a view of a surface with its own origin and scale, so one drawing routine can
// fill a whole template or a small spot inside a bigger picture.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "art/art.h"

namespace gd::art {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float s) {
  return {a.x * s, a.y * s};
}
inline float dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
inline float length(Vec a) {
  return std::sqrt(dot(a, a));
}
inline Vec rotate(Vec a, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

// Straight-alpha colour, channels 0..1 in sRGB.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};
inline Rgba hex(uint32_t rgb, float alpha = 1.0f) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
          alpha};
}
inline Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Rgba withAlpha(Rgba c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}
// Towards white or black, keeping the alpha.
inline Rgba lighten(Rgba c, float t) {
  return withAlpha(mix(c, {1, 1, 1, 1}, t), c.a);
}
inline Rgba darken(Rgba c, float t) {
  return withAlpha(mix(c, {0, 0, 0, 1}, t), c.a);
}
// A colour from OKLCH (perceptual lightness 0..1, chroma, hue in degrees), clipped to sRGB.
Rgba oklch(float lightness, float chroma, float hueDegrees);
// OKLab of an sRGB colour: perceptual lightness l (0..1) and the two opponent axes a, b.
struct Lab {
  float l, a, b;
};
Lab oklab(Rgba c);

inline float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float smoothstep(float e0, float e1, float v) {
  const float t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Box {
  float x0, y0, x1, y1;
};
inline Box around(Vec c, float rx, float ry) {
  return {c.x - rx, c.y - ry, c.x + rx, c.y + ry};
}
inline Box around(Vec c, float r) {
  return around(c, r, r);
}

// Premultiplied float pixels while drawing; converted to Image at the end.
class Surface {
 public:
  Surface(int width, int height);
  // Transparent again, `height` rows tall (at most the height it was made with).
  void reset(int height);
  int width() const { return width_; }
  int height() const { return height_; }
  float* px(int x, int y) { return &data_[(static_cast<size_t>(y) * width_ + x) * 4]; }
  Image toImage() const;
  // The pixels as straight RGBA8, width() * height() of them, into `out`.
  void writeTo(uint32_t* out) const;

 private:
  int width_, height_;
  std::vector<float> data_;
};

class Canvas {
 public:
  // Local unit = `scale` pixels, local (0, 0) at pixel `origin` of the surface.
  Canvas(Surface& surface, Vec origin, float scale) : s_(&surface), o_(origin), k_(scale) {}

  // A canvas whose local (0, 0) lies at local point `at` of this one and whose unit is
  // `size` local units: drawing a unit-square picture into it fills that square.
  Canvas sub(Vec at, float size) const { return Canvas(*s_, o_ + at * k_, k_ * size); }

  float pixel() const { return 1.0f / k_; }  // one pixel in local units

  // Fills every pixel in `bounds` by coverage of `sdf` (negative inside, local units) with
  // the colour paint(p). `soft` widens the edge (local units) for blurs, glows and shadows.
  template <class Sdf, class Paint>
  void fill(Box bounds, Sdf&& sdf, Paint&& paint, float soft = 0.0f) {
    const int x0 = std::max(0, static_cast<int>(std::floor(o_.x + bounds.x0 * k_)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(o_.y + bounds.y0 * k_)) - 1);
    const int x1 = std::min(s_->width(), static_cast<int>(std::ceil(o_.x + bounds.x1 * k_)) + 1);
    const int y1 = std::min(s_->height(), static_cast<int>(std::ceil(o_.y + bounds.y1 * k_)) + 1);
    const float edge = std::max(1.0f, soft * k_);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Vec p{(x + 0.5f - o_.x) / k_, (y + 0.5f - o_.y) / k_};
        const float cover = clamp01(0.5f - sdf(p) * k_ / edge);
        if (cover <= 0) continue;
        blend(x, y, paint(p), cover);
      }
    }
  }

  template <class Sdf>
  void fill(Box bounds, Sdf&& sdf, Rgba colour, float soft = 0.0f) {
    fill(
        bounds, sdf, [colour](Vec) { return colour; }, soft);
  }

  // The shape with an outline of `width` around it: the outline first, then the paint inside.
  template <class Sdf, class Paint>
  void outlined(Box bounds, Sdf&& sdf, Paint&& paint, Rgba line, float width) {
    const Box grown{bounds.x0 - width, bounds.y0 - width, bounds.x1 + width, bounds.y1 + width};
    fill(
        grown, [&](Vec p) { return sdf(p) - width; }, line);
    fill(bounds, sdf, paint);
  }

  // Keeps only what lies inside `sdf` within `bounds` (edges antialiased), and clears the rest
  // of `bounds`: a picture cut to a rounded frame.
  template <class Sdf>
  void keepInside(Box bounds, Sdf&& sdf) {
    const int x0 = std::max(0, static_cast<int>(std::floor(o_.x + bounds.x0 * k_)));
    const int y0 = std::max(0, static_cast<int>(std::floor(o_.y + bounds.y0 * k_)));
    const int x1 = std::min(s_->width(), static_cast<int>(std::ceil(o_.x + bounds.x1 * k_)));
    const int y1 = std::min(s_->height(), static_cast<int>(std::ceil(o_.y + bounds.y1 * k_)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Vec p{(x + 0.5f - o_.x) / k_, (y + 0.5f - o_.y) / k_};
        const float cover = clamp01(0.5f - sdf(p) * k_);
        if (cover >= 1) continue;
        float* d = s_->px(x, y);  // colours are stored premultiplied, so all four scale alike
        for (int i = 0; i < 4; ++i) d[i] *= cover;
      }
    }
  }

 private:
  void blend(int x, int y, Rgba c, float cover) {
    float* d = s_->px(x, y);
    const float a = c.a * cover;
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
  }

  Surface* s_;
  Vec o_;
  float k_;
};

}  // namespace gd::art
