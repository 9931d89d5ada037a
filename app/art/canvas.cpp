/*
 * Converts colours between sRGB and OKLab, and stores the float pixels that a Canvas blends into.
 * Drawing works on premultiplied values, four floats to a pixel, and writeTo divides the alpha
 * back out once a picture or band is done. A surface is allocated at its full height and can be
 * reset to fewer rows, so width_ and height_, not the size of data_, say how much is in use.
 */
#include "art/canvas.h"

namespace gd::art {
namespace {

float toLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float toSrgb(float c) {
  c = clamp01(c);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

}  // namespace

Rgba oklch(float lightness, float chroma, float hueDegrees) {
  const float h = hueDegrees * 3.14159265f / 180.0f;
  const float a = chroma * std::cos(h), b = chroma * std::sin(h);
  const float l_ = lightness + 0.3963377774f * a + 0.2158037573f * b;
  const float m_ = lightness - 0.1055613458f * a - 0.0638541728f * b;
  const float s_ = lightness - 0.0894841775f * a - 1.2914855480f * b;
  const float l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
  // A colour outside sRGB comes out below 0 or above 1 here; toSrgb clips each channel by itself,
  // so the hue can shift.
  return {toSrgb(4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s),
          toSrgb(-1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s),
          toSrgb(-0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s), 1.0f};
}

Lab oklab(Rgba c) {
  const float r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
  const float l = 0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b;
  const float m = 0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b;
  const float s = 0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b;
  const float l_ = std::cbrt(l), m_ = std::cbrt(m), s_ = std::cbrt(s);
  return {0.2104542553f * l_ + 0.7936177850f * m_ - 0.0040720468f * s_,
          1.9779984951f * l_ - 2.4285922050f * m_ + 0.4505937099f * s_,
          0.0259040371f * l_ + 0.7827717662f * m_ - 0.8086757660f * s_};
}

Surface::Surface(int width, int height)
    : width_(width), height_(height), data_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Surface::reset(int height) {
  // data_ keeps its first size, so a request for more rows than it holds is cut down to fit.
  height_ = std::min(height, static_cast<int>(data_.size() / 4 / std::max(width_, 1)));
  std::fill(data_.begin(), data_.begin() + static_cast<size_t>(width_) * height_ * 4, 0.0f);
}

Image Surface::toImage() const {
  Image img;
  img.width = width_;
  img.height = height_;
  img.pixels.resize(static_cast<size_t>(width_) * height_);
  writeTo(img.pixels.data());
  return img;
}

void Surface::writeTo(uint32_t* out) const {
  const size_t n = static_cast<size_t>(width_) * height_;
  for (size_t i = 0; i < n; ++i) {
    const float* p = &data_[i * 4];
    const float a = clamp01(p[3]);
    // A transparent pixel has no colour to recover and becomes 0. Otherwise 0.25 stored at alpha
    // 0.5 gives back 0.5, which rounds to byte 128.
    const float inv = a > 0 ? 1.0f / a : 0.0f;
    auto byte = [](float v) { return static_cast<uint32_t>(clamp01(v) * 255.0f + 0.5f); };
    out[i] = byte(p[0] * inv) | byte(p[1] * inv) << 8 | byte(p[2] * inv) << 16 | byte(a) << 24;
  }
}

}  // namespace gd::art
