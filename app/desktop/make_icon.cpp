// Makes the game's desktop icon from the art set at build time: the cave monster on a rounded
// violet square, written as icon-SIZE.png for each size asked for. With --maskable (the web
// page's icons) the violet fills the whole square and the monster keeps inside the middle 60%,
// the part every launcher's mask leaves visible.
//   make_icon [--maskable] OUTDIR SIZE...

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "art/art.h"
#include "art/png.h"

namespace {

using gd::art::Image;

uint32_t pack(float r, float g, float b, float a) {
  auto c = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return c(r) | c(g) << 8 | c(b) << 16 | c(a) << 24;
}

float part(uint32_t p, int shift) {
  return ((p >> shift) & 0xff) / 255.0f;
}

// Straight-alpha "over" of one pixel onto another.
uint32_t over(uint32_t top, uint32_t under) {
  const float ta = part(top, 24), ua = part(under, 24);
  const float a = ta + ua * (1 - ta);
  if (a <= 0) return 0;
  auto mix = [&](int shift) {
    return (part(top, shift) * ta + part(under, shift) * ua * (1 - ta)) / a;
  };
  return pack(mix(0), mix(8), mix(16), a);
}

Image backdrop(int n, bool maskable) {
  Image img{n, n, std::vector<uint32_t>(static_cast<std::size_t>(n) * n)};
  const float half = n / 2.0f, radius = maskable ? 0.0f : n * 0.2f;
  const float inset = maskable ? -1.0f : n * 0.03f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float qx = std::max(std::fabs(x + 0.5f - half) - (half - inset - radius), 0.0f);
      const float qy = std::max(std::fabs(y + 0.5f - half) - (half - inset - radius), 0.0f);
      const float d = std::sqrt(qx * qx + qy * qy) - radius;
      const float t = static_cast<float>(y) / n;
      img.pixels[y * n + x] = pack(0.34f - 0.2f * t, 0.22f - 0.14f * t, 0.55f - 0.3f * t,
                                   std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
  return img;
}

bool makeIcon(const std::string& dir, int n, bool maskable) {
  Image icon = backdrop(n, maskable);
  const auto size = gd::art::naturalSize("j1001_2");
  const float share = maskable ? 0.6f : 0.82f;
  const int ppu = size ? std::max(1, static_cast<int>(n * share / std::max(size->w, size->h))) : 0;
  const auto monster = ppu ? gd::art::drawTemplate("j1001_2", ppu) : std::nullopt;
  if (!monster) {
    std::cerr << "make_icon: the art set has no monster to draw\n";
    return false;
  }
  const int ox = (n - monster->width) / 2, oy = (n - monster->height) / 2 + n / 40;
  for (int y = 0; y < monster->height; ++y) {
    for (int x = 0; x < monster->width; ++x) {
      const int ix = ox + x, iy = oy + y;
      if (ix < 0 || iy < 0 || ix >= n || iy >= n) continue;
      uint32_t& dst = icon.pixels[iy * n + ix];
      dst = over(monster->pixels[y * monster->width + x], dst);
    }
  }
  return gd::art::writePng(dir + "/icon-" + std::to_string(n) + ".png", icon);
}

}  // namespace

int main(int argc, char** argv) {
  const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
  const int first = maskable ? 2 : 1;
  if (argc < first + 2) {
    std::cerr << "usage: make_icon [--maskable] OUTDIR SIZE...\n";
    return 2;
  }
  for (int i = first + 1; i < argc; ++i) {
    const int n = std::atoi(argv[i]);
    if (n < 16 || n > 1024 || !makeIcon(argv[first], n, maskable)) return 1;
  }
  return 0;
}
