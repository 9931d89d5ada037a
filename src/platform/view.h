#pragma once
// A view: one object of a scene (a tile, a button, a label, a panel). Views live in the
// engine's ViewPool and are referred to by ViewId handles; a destroyed view's handle resolves to
// nothing, so holding a handle to something that may die is always safe.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace gd {

class Behaviour;

struct ViewId {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0 is never a live generation, so ViewId{} is "none"
  explicit operator bool() const { return gen != 0; }
  friend bool operator==(ViewId, ViewId) = default;
};

struct Sprite {
  std::string image;            // the picture to draw; "" means no sprite
  float width = 0, height = 0;  // natural size in world units, before scale
  Color color;
  int order = 0;  // drawing order: higher draws later (on top)
  bool shown = true;
};

struct Label {
  enum class Align { Left, Center, Right };
  std::string text;
  bool present = false;  // the view carries a label at all
  float size = 0.3f;     // glyph height in world units, before scale
  float wrap = 0;        // wrap width in world units; 0 keeps one line per "\n"
  Align align = Align::Center;
  Color color;
  Color outline{0, 0, 0, 0};  // drawn around the glyphs when not transparent
  int order = 0;
  bool shown = true;
};

struct Collider {
  bool present = false;
  bool enabled = true;
  float width = 0, height = 0;  // box centred on the view, in local units (scaled with the view)
};

// What a copy of a view takes over (Engine::clone): everything but its place in the tree, its
// behaviours, whether it survives scene changes and its animator's history.
struct ViewState {
  std::string tag = "Untagged";
  bool active = true;  // an inactive view hides, stops and ignores input, with its children

  Vec3 position;        // local, relative to the parent
  Vec3 scale{1, 1, 1};  // local
  float rotation = 0;   // local, degrees counter-clockwise about the screen axis

  Sprite sprite;
  Label label;
  Collider collider;

  bool toggle = false;  // an on/off switch: a click flips `on` before its binding runs
  bool on = false;
  std::string click;         // binding "Type.operation" or "Type.operation:argument"; "" = none
  std::string templateName;  // the visual template it was made from, if any
};

class View : public ViewState {
 public:
  const std::string& name() const { return name_; }  // rename through ViewPool::rename
  bool persistent = false;                           // survives scene changes

  std::string trigger;  // last animator trigger fired on it
  uint64_t triggerCount = 0;

  ViewId parent() const { return parent_; }
  const std::vector<ViewId>& children() const { return children_; }
  uint64_t serial() const { return serial_; }  // creation order
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

 private:
  friend class ViewPool;
  friend class Engine;
  std::string name_;
  ViewId parent_;
  std::vector<ViewId> children_;
  uint64_t serial_ = 0;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  // The number of the hit test that last found this view hidden in its hierarchy.
  mutable uint64_t hiddenInTest_ = 0;
};

}  // namespace gd
