// Frames as nine-slice pictures: one corner's coverage is drawn once, at the output's density,
// and the whole frame is put together from it, mirrored into the other corners and stretched
// along the edges, so corners stay round and smooth at any size and only the fill's gradient
// follows the frame's height.
#include <cmath>
#include <vector>

#include "art/art.h"
#include "art/canvas.h"
#include "art/panel_frame.h"

namespace gd::art {
namespace {

// How much of a pixel three layers cover: the gold border, the fill, the light line.
struct Cover {
  float gold = 0, fill = 0, line = 0;
};

float coverage(float distancePixels) {
  return clamp01(0.5f - distancePixels);
}

uint32_t pack(Rgba c) {
  // Rounds half away from zero as lround does (exactly: the sum is exact in double), inline.
  auto byte = [](float v) {
    return static_cast<uint32_t>(static_cast<double>(clamp01(v) * 255) + 0.5);
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// The gold under the fill under the line, over nothing, as straight RGBA.
Rgba compose(const Cover& k, Rgba gold, Rgba fill, Rgba line) {
  float r = 0, g = 0, b = 0, a = 0;
  auto over = [&](Rgba c, float cover) {
    const float ca = c.a * cover;
    r = c.r * ca + r * (1 - ca);
    g = c.g * ca + g * (1 - ca);
    b = c.b * ca + b * (1 - ca);
    a = ca + a * (1 - ca);
  };
  over(gold, k.gold);
  over(fill, k.fill);
  over(line, k.line);
  return a > 0 ? Rgba{r / a, g / a, b / a, a} : Rgba{0, 0, 0, 0};
}

}  // namespace

bool isNineSlice(std::string_view name) {
  return name == "ui_panel";
}

float nineSliceCorner(std::string_view name) {
  return isNineSlice(name) ? panel::kBorder + panel::kRadius : 0;
}

std::optional<Image> drawNineSlice(std::string_view name, int width, int height,
                                   float pixelsPerUnit) {
  if (!isNineSlice(name) || width < 1 || height < 1 || !(pixelsPerUnit > 0)) return std::nullopt;
  const float k = pixelsPerUnit;
  const float w = static_cast<float>(width) / k, h = static_cast<float>(height) / k;
  // The corner tile reaches past the round corner and the border; beyond it, each edge's cut
  // across is the same all along.
  const float reach = panel::kBorder + panel::radius(w, h) + panel::kLineInset + 2 / k;
  const int side = std::min(static_cast<int>(std::ceil(reach * k)) + 1,
                            std::max((width + 1) / 2, (height + 1) / 2));
  std::vector<Cover> tile(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Vec p{(x + 0.5f) / k, (y + 0.5f) / k};
      const float d = panel::shape(p, std::max(w, 2 * reach), std::max(h, 2 * reach)) * k;
      Cover& c = tile[static_cast<std::size_t>(y) * side + x];
      c.gold = coverage(d - panel::kBorder * k);
      c.fill = coverage(d);
      c.line = coverage(std::abs(d + panel::kLineInset * k) - panel::kLineHalf * k);
    }
  }
  const Rgba gold = hex(0xf7c948), line = hex(0xffffff, 0.18f);
  const Rgba top = hex(0x4a3a86), bottom = hex(0x2b1f57);
  Image out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  // A row holds no more pixels than the tile has columns (mirrored, the last one all along the
  // middle): each is composed once a row.
  std::vector<uint32_t> row(static_cast<std::size_t>(side));
  for (int y = 0; y < height; ++y) {
    const int ty = std::min({y, height - 1 - y, side - 1});
    const Rgba fill = mix(top, bottom, (y + 0.5f) / static_cast<float>(height));
    const int used = std::min(side, (width + 1) / 2);
    for (int t = 0; t < used; ++t) {
      row[t] = pack(compose(tile[static_cast<std::size_t>(ty) * side + t], gold, fill, line));
    }
    uint32_t* px = &out.pixels[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) px[x] = row[std::min({x, width - 1 - x, side - 1})];
  }
  return out;
}

}  // namespace gd::art
