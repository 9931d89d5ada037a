#pragma once
// Our own lettering: digits, "?", "+" and the letters of the game's name as round-capped
// strokes, drawn with an outline so they read on any background.

#include <string_view>
#include <vector>

#include "art/canvas.h"

namespace gd::art {

struct TextStyle {
  float height = 1;       // cap height, local units
  float weight = 0.16f;   // stroke width as a share of the height
  float spacing = 0.12f;  // extra gap between glyphs as a share of the height
  float outline = 0.06f;  // outline width as a share of the height (0: none)
  Rgba outlineColour = {0, 0, 0, 1};
};

// Text laid out as stroke segments, one group per glyph. Characters without a glyph leave a
// gap the width of a digit.
class TextShape {
 public:
  TextShape(std::string_view text, Vec centre, const TextStyle& style);
  float width() const { return width_; }

  // Outlines of all glyphs first, then the fills, so close glyphs never cover each other.
  template <class Paint>
  void draw(Canvas& c, Paint&& paint) const {
    const float r = style_.weight * style_.height * 0.5f;
    const float line = style_.outline * style_.height;
    if (line > 0) {
      for (const Group& g : groups_) {
        c.fill(
            grow(g.box, r + line), [&](Vec p) { return distance(g, p) - r - line; },
            style_.outlineColour);
      }
    }
    for (const Group& g : groups_) {
      c.fill(
          grow(g.box, r), [&](Vec p) { return distance(g, p) - r; }, paint);
    }
  }

 private:
  struct Group {
    std::vector<Vec> a, b;  // segment ends
    Box box;
  };
  static Box grow(Box b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }
  static float distance(const Group& g, Vec p);

  TextStyle style_;
  float width_ = 0;
  std::vector<Group> groups_;
};

}  // namespace gd::art
