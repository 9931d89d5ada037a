#pragma once
// The geometry of the panel frame ("ui_panel") in world units, the same at every size: a
// rounded shape with a gold border around it and a thin light line just inside, text inside
// that line. The picture is drawn from it (nine_slice.cpp) and the layout test measures by it.

#include <algorithm>

#include "art/sdf.h"

namespace gd::art::panel {

inline constexpr float kBorder = 0.05f;      // the gold border, outside the shape
inline constexpr float kRadius = 0.24f;      // the shape's corners
inline constexpr float kLineInset = 0.075f;  // the light line, inside the shape's edge
inline constexpr float kLineHalf = 0.012f;   // half the light line's width

// A frame `w` by `h`: its corner radius, smaller on a thin plate so its ends stay round.
inline float radius(float w, float h) {
  return std::clamp(std::min(w, h) / 2 - kBorder, 0.0f, kRadius);
}

// The signed distance to the shape of a frame `w` by `h` with its top left at (0, 0).
inline float shape(Vec p, float w, float h) {
  return sdf::roundBox(p, {w / 2, h / 2}, w / 2 - kBorder, h / 2 - kBorder, radius(w, h));
}

inline float textArea(Vec p, float w, float h) {
  return shape(p, w, h) + kLineInset + kLineHalf;
}

inline float outline(Vec p, float w, float h) {
  return shape(p, w, h) - kBorder;
}

}  // namespace gd::art::panel
