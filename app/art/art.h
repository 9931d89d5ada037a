#pragma once
// The game's procedural art set: every visual template the game asks for by name is drawn here
// from shapes, gradients and our own glyphs, so the game ships no image files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
// The width and height of the picture drawTemplate() gives, without drawing it.
std::optional<std::pair<int, int>> drawnSize(std::string_view name, int pixelsPerUnit);

std::optional<Size> naturalSize(std::string_view name);

// A part of a picture, in fractions of its width and height from its top left corner.
struct Region {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The busy parts of a big picture (the menu background's crystals), where a text drawn on top
// would be hard to read; none for other templates.
std::vector<Region> busyRegions(std::string_view name);

// For a frame that holds text ("ui_panel", "ui_button", "ui_button_round", "ui_count") drawn `w` by
// `h` world units: how far the point (x, y), world units from its top left, lies outside the part
// where text may go, in world units (negative inside). nullopt for other templates.
std::optional<float> textArea(std::string_view name, float x, float y, float w, float h);
// The same for the outer edge of all that the frame draws, its border included.
std::optional<float> frameOutline(std::string_view name, float x, float y, float w, float h);

// Frames drawn as nine-slice pictures ("ui_panel"): their corners, border and inner line keep
// their size in world units however far the frame is stretched, so they stay round and smooth.
bool isNineSlice(std::string_view name);
// Such a frame `width` by `height` pixels at `pixelsPerUnit`; nullopt for other templates.
std::optional<Image> drawNineSlice(std::string_view name, int width, int height,
                                   float pixelsPerUnit);

// How far in from its edges a nine-slice frame's corners reach, in world units (0 for others).
float nineSliceCorner(std::string_view name);

// The height of the digits a number tile ("j1_1" .. "j10_2") shows, their strokes' ink without
// the outline, as a share of the tile's picture; 0 for any other template.
float digitHeight(std::string_view name);

// Every template this art set can draw, in a stable order.
std::vector<std::string> templateNames();

}  // namespace gd::art
