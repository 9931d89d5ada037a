#pragma once
// LayoutCheck: measures every text the player can see in the current scene with the window's
// own font and placement, and reports each one that leaves its frame's text area, crosses a
// frame's border, overlaps another text or sits on a picture (an icon, a tile, the background's
// crystals), at a given window size. The panels hidden in the layout are opened one at a time,
// nested ones inside their parents, so every panel is checked as the player sees it.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "window/letterbox.h"
#include "window/text_font.h"

namespace gd::testing {

class LayoutCheck {
 public:
  LayoutCheck() : font_(log_) {}
  bool ready() const { return font_.ready(); }

  // The problems of the scene as it stands and of every panel it hides, each one line naming
  // the scene, the view and what is wrong, drawn into a window of `width` by `height` pixels.
  std::set<std::string> scene(Engine& engine, int width, int height);
  // The problems of the texts under `root` only, against everything visible now.
  std::set<std::string> subtree(Engine& engine, ViewId root, int width, int height);
  // The problems of what is visible now, without opening hidden panels.
  std::set<std::string> visible(Engine& engine, int width, int height);

 private:
  struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  struct Thing {
    ViewId id;
    std::string name;  // the view's path, for the report
    Rect box;
    enum class Kind { Label, Frame, Picture } kind = Kind::Label;
    std::string image;  // frames: the template, for their text area
    bool mine = false;  // within the views under test
    int order = 0;      // drawing order, then creation
    uint64_t serial = 0;
  };
  void measureFor(Engine& engine, int width, int height);
  void collect(Engine& engine, ViewId root);
  void judge(Engine& engine, const std::string& where);
  void openEach(Engine& engine, ViewId parent, const std::string& where);
  Rect labelBox(Engine& engine, ViewId id) const;
  Rect spriteBox(Engine& engine, ViewId id) const;
  std::string pathOf(Engine& engine, ViewId id) const;
  bool insideTextArea(const Thing& frame, const Rect& text) const;
  static bool alternatives(Engine& engine, ViewId a, ViewId b);
  bool covered(const Thing& under, const Thing& on) const;
  bool framedOver(const Thing& text, const Thing& picture) const;
  static bool drawnOver(const Thing& a, const Thing& b);

  Log log_;
  mutable TextFont font_;  // measuring sets its size
  Letterbox box_;
  float unit_ = 1;  // output pixels per world unit
  Rect screen_;
  std::vector<Thing> things_;
  std::vector<Thing> covers_;
  std::set<std::string> problems_;
};

}  // namespace gd::testing
