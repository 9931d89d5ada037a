/*
 * Floats a text label above the view that carries it, fading with distance from a fixed camera.
 * start() sets the camera that update() dereferences, so it has to run first. Each frame update()
 * turns the anchor point into an opacity and writes the result to a separate overlay view, which
 * onDestroy() removes.
 */
#include "devtools/label.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_params.h"

namespace gd::devtools {
namespace {

float length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float angleDegrees(Vec3 a, Vec3 b) {
  const float la = length(a), lb = length(b);
  if (la <= 0 || lb <= 0) return 0;
  // Rounding can push the cosine just past 1, where acos would give NaN.
  const float c = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

GuiCamera mainCamera() {
  return GuiCamera{{0, 0, -10}, {0, 0, 1}, 60};
}

std::optional<float> labelOpacity(const GuiCamera& camera, Vec3 anchor, float fadeDistance,
                                  float hideDistance, float maxViewAngle) {
  const Vec3 toAnchor = anchor - camera.position;
  const float d = length(toAnchor);
  if (d > hideDistance) return std::nullopt;
  if (angleDegrees(camera.forward, toAnchor) > maxViewAngle) return std::nullopt;
  // Reaching this line means fadeDistance < d <= hideDistance, so the divisor is positive. With 10
  // and 20, a distance of 15 gives 0.5.
  if (d > fadeDistance) return 1 - (d - fadeDistance) / (hideDistance - fadeDistance);
  return 1.0f;
}

Label::Label() = default;

void Label::configure(const LayoutParams& params) {
  labelText = params.value("labelText", labelText);
}

void Label::Reset() {
  // A camera already set is kept, along with its angle limit.
  if (guiCamera) return;
  guiCamera = mainCamera();
  // The angle is measured from the forward axis, hence half the field: 60 gives 30.
  maxViewAngle = guiCamera->fieldOfView / 2;
}

void Label::start() {
  Reset();
}

Vec3 Label::anchor() const {
  const ViewPool& views = engine().views();
  const View* v = views.get(self());
  if (!v) return {};
  const Vec3 centre = views.worldPosition(self());
  const Vec3 scale = views.worldScale(self());
  float height = 0;
  if (v->collider.present) {
    // A flipped view has a negative scale; without fabs its anchor would fall below the centre.
    height = v->collider.height * std::fabs(scale.y);
  } else if (!v->sprite.image.empty()) {
    height = v->sprite.height * std::fabs(scale.y);
  }
  return {centre.x, centre.y + height / 2, centre.z};
}

void Label::update() {
  const View* v = view();
  if (!v) return;
  // Made on first use, and again if the overlay has gone.
  if (!engine().get(overlay_)) {
    overlay_ = engine().views().create(kOverlayName);
    View* o = engine().get(overlay_);
    o->label.present = true;
    o->label.size = customSkin.size;
    o->label.order = customSkin.order;
  }
  View* o = engine().get(overlay_);
  const Vec3 at = anchor();
  const std::optional<float> opacity =
      labelOpacity(*guiCamera, at, fadeDistance, hideDistance, maxViewAngle);
  const bool drawn = opacity && engine().views().activeInHierarchy(self());
  o->label.shown = drawn;
  if (!drawn) return;
  o->label.text = labelText.empty() ? v->name() : labelText;
  // The colour is copied afresh each frame, or the fade below would compound.
  o->label.color = customSkin.color;
  o->label.color.a *= *opacity;
  // Centred on the anchor with the text's bottom edge on it.
  o->position = {at.x, at.y + customSkin.size / 2, at.z};
}

void Label::onDestroy() {
  engine().destroy(overlay_);
}

}  // namespace gd::devtools
