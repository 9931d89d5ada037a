#pragma once
// KeyCursor: the game played from a keyboard. The arrow keys move a cursor over what a tap can
// reach: every enabled collider that a tap at its centre would hit (so what a panel covers is
// out of reach), or, for a view whose behaviour offers them, the places inside it (a board's
// cells); never a panel's backing that holds controls of its own. The cursor frames one of
// them at a time, at its size as it is in this frame. Enter or Space taps where the cursor stands:
// a press in this frame and a release in the next, exactly like a finger, so every screen answers
// the keyboard as it answers touches. A press of the mouse or a finger hides the cursor until the
// next cursor key.

#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/view.h"

namespace gd {

class Engine;

class KeyCursor {
 public:
  struct Target {
    ViewId view;
    Vec3 centre;  // world
    float width = 0, height = 0;
  };

  // Turns this frame's cursor keys into cursor moves and taps, added to `input`.
  void apply(Engine& engine, FrameInput& input);
  // What the cursor stands on, while it is shown.
  std::optional<Target> shown() const;
  // Everything the cursor can stop on now.
  static std::vector<Target> targets(Engine& engine);

 private:
  void move(const std::vector<Target>& all, NavKey key);
  void settle(const std::vector<Target>& all);
  std::optional<Target> focus_;
  bool visible_ = false;
  std::optional<ScreenPoint> release_;  // a key tap's release, due next frame
};

}  // namespace gd
