#pragma once
// Label: a floating name over a scene object, drawn on an overlay view that follows it. It sits
// at the top centre of the object's bounds, fades out between fadeDistance and hideDistance from
// the camera, and is not drawn outside the camera's view angle. With no text of its own it shows
// the object's name. The debug switch --debug-labels puts one over every touchable view.

#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace gd::devtools {

// The camera a label measures from: where it stands, where it looks, its field of view.
struct GuiCamera {
  Vec3 position;
  Vec3 forward{0, 0, 1};
  float fieldOfView = 60;  // degrees, vertical
};

// The game's own camera as a label sees it: the orthographic camera stands ten units in front
// of the board, looking at it.
GuiCamera mainCamera();

// The look of the drawn text: the skin holds one style, "Box".
struct LabelSkin {
  float size = 0.14f;  // glyph height in world units
  Color color{1, 1, 0.6f, 1};
  int order = 1000;
};

// The label's opacity for an anchor, or nothing when it is not drawn (too far, or outside the
// view angle).
std::optional<float> labelOpacity(const GuiCamera& camera, Vec3 anchor, float fadeDistance,
                                  float hideDistance, float maxViewAngle);

class Label : public Behaviour {
 public:
  static constexpr const char* kOverlayName = "debugLabel";

  Label();
  // Params: "labelText".
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void Reset();
  void SetLabel(const std::string& label) { labelText = label; }

  std::string labelText;
  LabelSkin customSkin;
  std::string styleName = "Box";
  std::optional<GuiCamera> guiCamera;
  float fadeDistance = 30.0f;
  float hideDistance = 35.0f;
  float maxViewAngle = 90.0f;

  // The top centre of the object's bounds, in world units.
  Vec3 anchor() const;
  ViewId overlay() const { return overlay_; }

 private:
  ViewId overlay_;
};

}  // namespace gd::devtools
