/*
 * Places the drawn templates in a first pass and blends them onto the backdrop in a second,
 * because the sheet's size is known only once the last one has its place.
 */
#include "art/contact_sheet.h"

#include <algorithm>

namespace gd::art {
namespace {

constexpr int kGap = 6;
constexpr uint32_t kBackdrop = 0xff383838;

uint32_t over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  uint32_t out = 0xff000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
    // Adding 127 rounds to nearest: white at alpha 128 over 56 gives 39879 / 255 = 156.
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

Image contactSheet(const std::vector<std::string>& names, int pixelsPerUnit, int rowWidth) {
  struct Placed {
    Image image;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0, width = 0;
  for (const std::string& name : names) {
    std::optional<Image> img = drawTemplate(name, pixelsPerUnit);
    if (!img) continue;
    // The first picture of a row is placed even if it is too wide, so the sheet can exceed
    // rowWidth.
    if (x > kGap && x + img->width + kGap > rowWidth) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, img->height);
    width = std::max(width, x + img->width + kGap);
    // Read before the move below empties the image.
    const int w = img->width;
    placed.push_back({std::move(*img), x, y});
    x += w + kGap;
  }
  Image sheet;
  // With nothing drawn, the sheet is still 1 by 12 pixels of backdrop.
  sheet.width = std::max(1, width);
  sheet.height = y + rowHeight + kGap;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, kBackdrop);
  for (const Placed& p : placed) {
    for (int row = 0; row < p.image.height; ++row) {
      for (int col = 0; col < p.image.width; ++col) {
        uint32_t& dst = sheet.pixels[static_cast<size_t>(p.y + row) * sheet.width + p.x + col];
        dst = over(p.image.pixels[static_cast<size_t>(row) * p.image.width + col], dst);
      }
    }
  }
  return sheet;
}

}  // namespace gd::art
