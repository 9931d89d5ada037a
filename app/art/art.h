#pragma once
// The game's procedural art set: every visual template the game asks for by name is drawn here
// from shapes, gradients and our own glyphs, so the game ships no image files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gd::art {

// Straight (not premultiplied) RGBA8. Each pixel is one uint32 whose bytes in memory are
// R, G, B, A: on a little-endian machine the value reads 0xAABBGGRR. Rows run top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// A template's natural size in world units.
struct Size {
  float w = 0, h = 0;
};

// Draws the template at its natural size times pixelsPerUnit (each side at least one pixel).
// Unknown names, and pixelsPerUnit outside 1..1000, give nullopt.
// Edge pieces "g<type>_<set>" are drawn for rotation 0; the board turns them counter-clockwise
// on screen for positive angles.
std::optional<Image> drawTemplate(std::string_view name, int pixelsPerUnit);

std::optional<Size> naturalSize(std::string_view name);

// Every template this art set can draw, in a stable order.
std::vector<std::string> templateNames();

}  // namespace gd::art
