#pragma once
// Where a view's label lands on the output: its anchor and pixel size from the view's world
// scale, and the box its text covers once measured. A label is centred vertically on its view;
// horizontally its left edge (align left), centre or right edge (align right) sits there.

#include <cmath>

#include <SDL.h>

#include "platform/geometry.h"
#include "platform/view.h"

namespace gd {

struct LabelAnchor {
  float x = 0, y = 0;    // the view's point in output pixels
  float textPixels = 0;  // glyph height in pixels
  int wrap = 0;          // wrap width in pixels, 0 for none
  int align = 1;         // 0 left, 1 centre, 2 right
};

// `unit`: output pixels per world unit.
inline LabelAnchor anchorLabel(const Label& label, float x, float y, Vec3 worldScale, float unit) {
  LabelAnchor a;
  a.x = x;
  a.y = y;
  a.textPixels = label.size * std::fabs(worldScale.y) * unit;
  a.wrap = static_cast<int>(std::lround(label.wrap * std::fabs(worldScale.x) * unit));
  a.align = label.align == Label::Align::Left ? 0 : label.align == Label::Align::Right ? 2 : 1;
  return a;
}

// The box of a text `w` by `h` pixels drawn at its anchor.
inline SDL_FRect labelRect(const LabelAnchor& a, float w, float h) {
  const float left = a.align == 0 ? a.x : a.align == 2 ? a.x - w : a.x - w / 2;
  return {left, a.y - h / 2, w, h};
}

}  // namespace gd
