#include "platform/key_cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace gd {
namespace {

// A collider this much of the screen is a cover that catches taps (a panel's shade), not
// something to stand on.
constexpr float kCoverShare = 0.6f;
// How much a step off the line of the key weighs against a step along it.
constexpr float kSideWeight = 2.5f;

Vec3 direction(NavKey key) {
  switch (key) {
    case NavKey::Left:
      return {-1, 0, 0};
    case NavKey::Right:
      return {1, 0, 0};
    case NavKey::Up:
      return {0, 1, 0};
    default:
      return {0, -1, 0};
  }
}

float distance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::vector<KeyCursor::Target> KeyCursor::targets(Engine& engine) {
  ViewPool& views = engine.views();
  const Camera& cam = engine.camera();
  const float screenArea = cam.worldWidth() * 2 * cam.orthoSize;
  std::vector<Target> out;
  std::vector<ViewId> blockers;  // colliders with no binding of their own
  for (ViewId id : views.all()) {
    View* v = views.get(id);
    if (!v->collider.present || !v->collider.enabled || !views.activeInHierarchy(id)) continue;
    const Vec3 s = views.worldScale(id);
    const float w = std::fabs(v->collider.width * s.x), h = std::fabs(v->collider.height * s.y);
    std::vector<FocusBox> boxes;
    for (const auto& b : v->behaviours()) {
      for (const FocusBox& f : b->focusBoxes()) boxes.push_back(f);
    }
    if (boxes.empty() && w * h >= kCoverShare * screenArea) continue;
    const bool own = !boxes.empty();
    if (!own) boxes.push_back({views.worldPosition(id), w, h});
    for (const FocusBox& f : boxes) {
      if (engine.hitTest(f.centre) == id) out.push_back({id, f.centre, f.width, f.height});
    }
    if (!own && v->click.empty()) blockers.push_back(id);
  }
  // A panel's backing, which only keeps taps from what lies under it, holds the panel's own
  // controls: it is no place to stand, they are.
  auto holdsOthers = [&](const Target& t) {
    if (std::find(blockers.begin(), blockers.end(), t.view) == blockers.end()) return false;
    return std::any_of(out.begin(), out.end(), [&](const Target& o) {
      return o.view != t.view && std::fabs(o.centre.x - t.centre.x) < t.width / 2 &&
             std::fabs(o.centre.y - t.centre.y) < t.height / 2;
    });
  };
  std::vector<Target> kept;
  for (const Target& t : out) {
    if (!holdsOthers(t)) kept.push_back(t);
  }
  return kept;
}

void KeyCursor::move(const std::vector<Target>& all, NavKey key) {
  const Vec3 d = direction(key);
  const Vec3 from = focus_->centre;
  const Target* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (const Target& t : all) {
    const Vec3 step = t.centre - from;
    const float along = step.x * d.x + step.y * d.y;
    if (along <= 0.01f) continue;
    const float side = std::fabs(step.x * d.y - step.y * d.x);
    const float cost = along + kSideWeight * side;
    if (cost < bestCost) {
      bestCost = cost;
      best = &t;
    }
  }
  if (best) focus_ = *best;
}

// Where the cursor stood may have gone or changed (a panel closed, a scene changed, a button
// grew): it stays on its control at that control's size now, or moves to the nearest place
// left, or to the one nearest the middle of the screen.
void KeyCursor::settle(const std::vector<Target>& all) {
  const Vec3 near = focus_ ? focus_->centre : Vec3{};
  for (const Target& t : all) {
    if (focus_ && t.view == focus_->view && distance(t.centre, near) < 1e-3f) {
      focus_ = t;
      return;
    }
  }
  focus_.reset();
  for (const Target& t : all) {
    if (!focus_ || distance(t.centre, near) < distance(focus_->centre, near)) focus_ = t;
  }
}

void KeyCursor::apply(Engine& engine, FrameInput& input) {
  const bool releasing = release_.has_value();
  if (release_) {
    input.ups.push_back(*release_);
    release_.reset();
  }
  if (!input.downs.empty()) visible_ = false;
  if (input.keys.empty() && !visible_) return;

  const std::vector<Target> all = targets(engine);
  settle(all);
  for (NavKey key : input.keys) {
    if (key != NavKey::Press) {
      // The first key only brings the cursor back where it was.
      if (visible_ && focus_) move(all, key);
      visible_ = true;
      continue;
    }
    if (releasing) continue;  // the last tap is still coming up
    // With nothing to stand on (a screen that is one big tap area), a tap lands in the middle.
    const ScreenPoint at =
        focus_ ? engine.camera().worldToScreen(focus_->centre)
               : ScreenPoint{engine.camera().screenWidth / 2, engine.camera().screenHeight / 2};
    visible_ = focus_.has_value();
    input.downs.push_back(at);
    release_ = at;
    break;  // one tap a frame: its release comes in the next
  }
}

std::optional<KeyCursor::Target> KeyCursor::shown() const {
  return visible_ ? focus_ : std::nullopt;
}

}  // namespace gd
