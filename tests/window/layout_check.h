#pragma once
// LayoutCheck: measures every text the player can see in the current scene with the window's
// own font and placement, and reports each one that leaves its frame's text area or touches its
// border, crosses a frame's border, overlaps another text, sits on a picture (an icon, a tile,
// the background's crystals) or shows a raw name ("TopPlayers"); each frame (a panel, a button)
// that crosses another's border; and, on a phone, each text under 11 CSS pixels and each
// control under 44 by 44. The panels hidden in the layout are opened one at a time, nested
// ones inside their parents, so every panel is checked as the player sees it.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "window/letterbox.h"
#include "window/text_font.h"

namespace gd::testing {

// A window the layout is drawn into, `width` by `height` output pixels. On a phone's page
// `cssPixel` output pixels make one CSS pixel, and the least sizes a finger and an eye need
// apply; 0 for a desktop window.
struct WindowSize {
  int width = 0, height = 0;
  float cssPixel = 0;
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class LayoutCheck {
 public:
  static constexpr float kLeastTextCss = 11;
  static constexpr float kLeastControlCss = 44;
  // The room a text keeps from the border of the frame that holds it, in its own heights: its
  // box's height holds the line's own spacing already.
  static constexpr float kClearanceX = 0.3f, kClearanceY = 0.1f;

  LayoutCheck() : font_(log_) {}
  bool ready() const { return font_.ready(); }

  // The problems of the scene as it stands and of every panel it hides, each one line naming
  // the scene, the view and what is wrong.
  std::set<std::string> scene(Engine& engine, const WindowSize& size);
  // The problems of the texts and frames under `root` only, against everything visible now.
  std::set<std::string> subtree(Engine& engine, ViewId root, const WindowSize& size);
  // The problems of what is visible now, without opening hidden panels.
  std::set<std::string> visible(Engine& engine, const WindowSize& size);

  // The smallest text and the smallest control met so far on a phone's page, in CSS pixels
  // (a control by its shorter side), with where each was.
  struct Least {
    float css = 1e9f;
    std::string what;
  };
  const Least& leastText() const { return leastText_; }
  const Least& leastControl() const { return leastControl_; }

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
    float textPixels = 0;  // labels: the glyph height in output pixels
  };
  void measureFor(Engine& engine, const WindowSize& size);
  void collect(Engine& engine, ViewId root);
  void judge(Engine& engine, ViewId root, const std::string& where);
  void judgeLabel(Engine& engine, std::size_t i, const std::string& where);
  void judgeFrames(Engine& engine, const std::string& where);
  void judgeControls(Engine& engine, ViewId root, const std::string& where);
  void openEach(Engine& engine, ViewId parent, const std::string& where);
  Thing labelThing(Engine& engine, ViewId id) const;
  Rect spriteBox(Engine& engine, ViewId id) const;
  std::string pathOf(Engine& engine, ViewId id) const;
  // Whether `inner` lies within the frame's text area.
  bool insideTextArea(const Thing& frame, const Rect& inner) const;
  template <class F>
  bool anyPoint(const Rect& region, F&& f) const;
  float frameDistance(const Thing& frame, float x, float y, bool outline) const;
  bool clearInside(const Thing& frame, const Rect& text, float dx, float dy) const;
  bool modalOver(Engine& engine, const Thing& over, const Thing& under) const;
  bool outlinesMeet(const Thing& a, const Thing& b) const;
  bool nestedIn(const Thing& inner, const Thing& outer) const;
  static bool alternatives(Engine& engine, ViewId a, ViewId b);
  bool covered(const Thing& under, const Thing& on) const;
  bool framedOver(const Thing& text, const Thing& picture) const;
  // A badge is a frame pinned on a control's rim: drawn over the control's frame, a part of it
  // that is no control of its own (a count on an item button).
  static bool badgeOn(Engine& engine, const Thing& badge, const Thing& control);
  // Whether the text lies in a badge pinned on `control`: the badge alone frames it there.
  bool inBadgeOn(Engine& engine, const Thing& text, const Thing& control) const;
  static bool drawnOver(const Thing& a, const Thing& b);

  Log log_;
  mutable TextFont font_;  // measuring sets its size
  WindowSize size_;
  bool overlay_ = false;  // the views under test float over the rest (subtree())
  Letterbox box_;
  float unit_ = 1;  // output pixels per world unit
  Rect screen_;
  std::vector<Thing> things_;
  std::vector<Thing> covers_;
  std::set<std::string> problems_;
  Least leastText_, leastControl_;
};

}  // namespace gd::testing
