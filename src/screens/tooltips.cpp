/*
 * Keeps one hidden plate with a label and moves it to the named control under the keyboard cursor
 * or, failing that, the mouse. configure collects the texts by control name, start builds the
 * plate, and update finds the control each frame and calls showOver only when it differs from
 * shownFor_. That field also records whether the plate is up, so it is cleared together with
 * hiding the plate.
 */
#include "screens/tooltips.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_params.h"

namespace gd {
namespace {

constexpr int kOrder = 300;  // over every panel
// Room for a text of n characters: the font's letters run about 0.7 of their height wide.
float plateWidth(const std::string& text) {
  // "Pause" takes 5 * 0.2 * 0.7 + 0.7 = 1.4 units, the last 0.7 being margin. size counts bytes,
  // so UTF-8 letters outside ASCII widen the plate further.
  return static_cast<float>(text.size()) * Tooltips::kTextSize * 0.7f + 0.7f;
}

}  // namespace

void Tooltips::configure(const LayoutParams& params) {
  const auto it = params.find("tips");
  if (it == params.end() || !it->is_object()) return;
  for (const auto& [control, text] : it->items()) {
    if (text.is_string()) tips_[control] = text.get<std::string>();
  }
}

void Tooltips::start() {
  plate_ = engine().build({{"name", "tooltip"},
                           {"active", false},
                           {"sprite",
                            {{"image", "ui_panel"},
                             {"size", {1, kPlateHeight}},
                             {"order", kOrder},
                             {"color", {0.85, 0.8, 1, 1}}}}},
                          {});
  label_ = engine().build(
      {{"name", "tooltipText"},
       {"label",
        {{"text", ""}, {"size", kTextSize}, {"order", kOrder + 1}, {"color", {1, 1, 1, 1}}}}},
      plate_);
}

void Tooltips::update() {
  if (engine().input().pointer) pointer_ = engine().input().pointer;
  // Comes after the line above, so a press clears even a position reported in the same frame; the
  // mouse brings no tip until a pointer is reported again.
  if (!engine().input().downs.empty()) pointer_.reset();  // a tap, not a hover
  ViewId over;
  if (const auto at = engine().keyCursor().shown()) {
    over = at->view;
  } else if (pointer_) {
    over = engine().hitTest(engine().camera().screenToWorld(*pointer_));
  }
  const View* v = engine().get(over);
  const auto tip = v ? tips_.find(v->name()) : tips_.end();
  if (tip == tips_.end()) {
    if (shownFor_) engine().setActive(plate_, false);
    shownFor_ = {};
    return;
  }
  if (over != shownFor_) showOver(over, tip->second);
}

// Under the control when it sits in the upper half of the screen, over it otherwise, and
// always whole on the screen.
void Tooltips::showOver(ViewId control, const std::string& text) {
  ViewPool& views = engine().views();
  View* plate = engine().get(plate_);
  View* label = engine().get(label_);
  if (!plate || !label) return;
  const Vec3 at = views.worldPosition(control);
  const View* c = engine().get(control);
  // Distance between the two centres: half the control, half the plate and a gap. A control 0.5
  // high gives 0.25 + 0.3 + 0.08 = 0.63; fabs keeps it positive under a mirrored scale.
  const float reach =
      std::fabs(c->collider.height * views.worldScale(control).y) / 2 + kPlateHeight / 2 + 0.08f;
  const float width = plateWidth(text);
  // The farthest the plate's centre may sit from x = 0: a plate 1.4 wide in a view 5 wide gets 2.5
  // - 0.7 - 0.05 = 1.75.
  const float half = engine().camera().worldWidth() / 2 - width / 2 - 0.05f;
  plate->sprite.width = width;
  label->label.text = text;
  views.setWorldPosition(
      plate_, {std::clamp(at.x, -half, half), at.y > 0 ? at.y - reach : at.y + reach, 0});
  engine().setActive(plate_, true);
  shownFor_ = control;
}

}  // namespace gd
