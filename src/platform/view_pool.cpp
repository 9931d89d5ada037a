/*
 * Keeps views in slots and hands out handles made of a slot index and a generation; a handle
 * resolves while its generation matches and the slot's view is live. Creating a view fills the
 * slot, the handle table, the name index, the creation list and the parent's child list together,
 * and renaming, re-parenting and destroying keep them in step. Destroying only unhooks a view, and
 * sweep() must follow before its slot can be reused. The world transforms are worked out afresh on
 * each call by walking up the parent handles.
 */
#include "platform/view_pool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/behaviour.h"

namespace gd {

ViewPool::ViewPool() = default;
ViewPool::~ViewPool() = default;

// A parent that is null or dead gives a view without a parent.
ViewId ViewPool::create(std::string_view name, ViewId parent) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    refs_.emplace_back();
  }
  // A slot is fresh: new, or reset by sweep() when its last view went.
  View& view = slots_[index];
  view.name_ = name;
  // Serials start at 1 and are never reused, unlike slot indices, so they alone tell which view is
  // newer.
  view.serial_ = nextSerial_++;
  refs_[index].view = &view;
  byName_[view.name_].push_back(index);
  ++live_;
  ViewId id{index, refs_[index].gen};
  order_.push_back(id);
  if (View* p = get(parent)) {
    view.parent_ = parent;
    p->children_.push_back(id);
  }
  return id;
}

// Looks the slot up under the name the view has now, so it must run before name_ changes. A name's
// entry goes with its last view.
void ViewPool::unindex(uint32_t index) {
  auto it = byName_.find(slots_[index].name_);
  if (it == byName_.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), index), list.end());
  if (list.empty()) byName_.erase(it);
}

// The serial stays, so a renamed view still ranks by when it was created, not by when it got the
// name.
void ViewPool::rename(ViewId id, std::string_view name) {
  View* v = get(id);
  if (!v || v->name_ == name) return;
  unindex(id.index);
  v->name_ = name;
  byName_[v->name_].push_back(id.index);
}

// Moving a view under null or a dead parent detaches it. The local rotation is left as it is;
// scale and position are worked out anew.
void ViewPool::setParent(ViewId id, ViewId parent) {
  View* v = get(id);
  if (!v || v->parent_ == parent || id == parent) return;
  // Refuse cycles: the new parent must not sit under the view.
  for (ViewId p = parent; p; p = get(p) ? get(p)->parent_ : ViewId{}) {
    if (p == id) return;
  }
  // Both are taken while the old parent chain is still in place; after the relinking they would
  // come out for the new one.
  const Vec3 world = worldPosition(id);
  const Vec3 wscale = worldScale(id);
  if (View* old = get(v->parent_)) {
    auto& c = old->children_;
    c.erase(std::remove(c.begin(), c.end(), id), c.end());
  }
  v->parent_ = {};
  if (View* p = get(parent)) {
    v->parent_ = parent;
    p->children_.push_back(id);
    const Vec3 ps = worldScale(parent);
    // A world scale of 2 under a parent of world scale 4 becomes a local 0.5. An axis on which the
    // parent has scale 0 cannot be divided and takes the world figure.
    v->scale = {ps.x != 0 ? wscale.x / ps.x : wscale.x, ps.y != 0 ? wscale.y / ps.y : wscale.y,
                ps.z != 0 ? wscale.z / ps.z : wscale.z};
  } else {
    v->scale = wscale;
  }
  // Comes last because it inverts the transform of whatever parent the view has by now.
  setWorldPosition(id, world);
}

void ViewPool::destroy(ViewId id, const std::function<void(ViewId)>& onDestroyed) {
  View* v = get(id);
  if (!v) return;
  // Walks a copy, since each child erases itself from children_ as it goes.
  for (ViewId child : std::vector<ViewId>(v->children_)) destroy(child, onDestroyed);
  // The handle still resolves during the callback, with the view's name and parent link intact but
  // its children already gone.
  if (onDestroyed) onDestroyed(id);
  if (View* p = get(v->parent_)) {
    auto& c = p->children_;
    c.erase(std::remove(c.begin(), c.end(), id), c.end());
  }
  unindex(id.index);
  refs_[id.index].view = nullptr;
  --live_;
  // The slot waits here and not in free_, so create() cannot take it while the view's contents are
  // still in use.
  doomed_.push_back(id.index);
}

void ViewPool::sweep() {
  // Behaviours may destroy views from their destructors; loop until nothing is left.
  while (!doomed_.empty()) {
    std::vector<uint32_t> batch;
    // Swapped out first: a destructor that destroys more views appends to doomed_, which would
    // upset a loop over that same vector.
    batch.swap(doomed_);
    for (uint32_t index : batch) {
      // The old contents die at the end of this pass, when the slot is already reset and listed as
      // free, so their destructors meet a pool in order.
      View gone = std::move(slots_[index]);
      slots_[index] = View{};
      Ref& ref = refs_[index];
      // Old handles to this slot stop matching from here on, even once a new view lives in it.
      ++ref.gen;
      if (ref.gen == 0) ref.gen = 1;
      free_.push_back(index);
    }
  }
}

ViewId ViewPool::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return {};
  uint32_t best = 0;
  uint64_t bestSerial = 0;
  // List order says nothing certain about age, as slots are reused and views renamed: serial 12 in
  // slot 2 beats serial 9 in slot 5. Dead views need no check, because destroy() takes them off
  // the list.
  for (uint32_t index : it->second) {
    if (slots_[index].serial_ > bestSerial) {
      bestSerial = slots_[index].serial_;
      best = index;
    }
  }
  return bestSerial ? ViewId{best, refs_[best].gen} : ViewId{};
}

// Sorted oldest first, so the last entry is the one find() returns.
std::vector<ViewId> ViewPool::findAll(std::string_view name) const {
  std::vector<ViewId> out;
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return out;
  for (uint32_t index : it->second) out.push_back({index, refs_[index].gen});
  std::sort(out.begin(), out.end(),
            [&](ViewId a, ViewId b) { return get(a)->serial_ < get(b)->serial_; });
  return out;
}

std::vector<ViewId> ViewPool::all() const {
  // Handles of dead views drop out of the creation list here, once there are enough of them.
  if (order_.size() > 64 && order_.size() > 2 * live_) {
    std::erase_if(order_, [this](ViewId id) { return !exists(id); });
  }
  std::vector<ViewId> out;
  out.reserve(live_);
  for (ViewId id : order_) {
    if (exists(id)) out.push_back(id);
  }
  return out;
}

// There is no index by tag: this walks all live views and returns matches in creation order.
std::vector<ViewId> ViewPool::findAllByTag(std::string_view tag) const {
  std::vector<ViewId> out;
  for (ViewId id : all()) {
    if (get(id)->tag == tag) out.push_back(id);
  }
  return out;
}

// The root's own name is not compared. A match deep under the first child wins over a second child
// of that name.
ViewId ViewPool::findChild(ViewId root, std::string_view name) const {
  const View* v = get(root);
  if (!v) return {};
  for (ViewId c : v->children_) {
    const View* cv = get(c);
    if (cv && cv->name_ == name) return c;
    if (ViewId deeper = findChild(c, name)) return deeper;
  }
  return {};
}

std::vector<ViewId> ViewPool::subtree(ViewId root) const {
  std::vector<ViewId> out;
  if (!exists(root)) return out;
  std::vector<ViewId> stack{root};
  while (!stack.empty()) {
    ViewId id = stack.back();
    stack.pop_back();
    const View* v = get(id);
    if (!v) continue;
    out.push_back(id);
    // Pushed in reverse so that the first child is popped, and listed, first.
    for (auto it = v->children_.rbegin(); it != v->children_.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

bool ViewPool::activeInHierarchy(ViewId id) const {
  for (const View* v = get(id); v; v = get(v->parent_)) {
    if (!v->active) return false;
  }
  // A dead handle never enters the loop, so it has to be told apart here from a chain that is
  // active throughout.
  return exists(id);
}

Vec3 ViewPool::worldScale(ViewId id) const {
  Vec3 s{1, 1, 1};
  for (const View* v = get(id); v; v = get(v->parent_)) s = mul(s, v->scale);
  return s;
}

// Degrees are summed without wrapping: 350 under 20 gives 370.
float ViewPool::worldRotation(ViewId id) const {
  float r = 0;
  for (const View* v = get(id); v; v = get(v->parent_)) r += v->rotation;
  return r;
}

namespace {

// A point of a view's own space in its parent's: scaled, turned, moved.
Vec3 toParentSpace(const View& v, Vec3 p) {
  // The order matters: (1, 0) in a view of scale 2, turned 90 degrees and placed at (10, 0), goes
  // to (2, 0), then (0, 2), then (10, 2).
  p = mul(p, v.scale);
  if (v.rotation != 0) {
    const float rad = v.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
  }
  return p + v.position;
}

}  // namespace

// Starts at the parent, so the view's own transform is not applied. For a dead view or one without
// a parent the point comes back unchanged.
Vec3 ViewPool::parentToWorld(ViewId id, Vec3 local) const {
  const View* v = get(id);
  if (!v) return local;
  Vec3 p = local;
  for (const View* a = get(v->parent_); a; a = get(a->parent_)) p = toParentSpace(*a, p);
  return p;
}

bool ViewPool::activeWorldPlace(ViewId id, Vec3& position, Vec3& scale) const {
  const View* v = get(id);
  if (!v || !v->active) return false;
  // The same operations in the same order as worldScale and parentToWorld, so the figures
  // are the same to the last bit.
  Vec3 s = v->scale;
  Vec3 p = v->position;
  for (const View* a = get(v->parent_); a; a = get(a->parent_)) {
    if (!a->active) return false;
    s = mul(s, a->scale);
    p = toParentSpace(*a, p);
  }
  // Written only on success; a false return leaves the caller's values alone.
  position = p;
  scale = s;
  return true;
}

// Marks are never cleared, they go stale when the number changes, so each hit test needs a number
// of its own.
bool ViewPool::shownWorldPlace(ViewId id, uint64_t test, Vec3& position, Vec3& scale) const {
  const View* v = get(id);
  if (!v || !v->active) return false;
  // One walk up: the place as activeWorldPlace works it out, bit for bit, unless a hidden
  // parent turns up.
  Vec3 s = v->scale;
  Vec3 p = v->position;
  for (const View* a = get(v->parent_); a; a = get(a->parent_)) {
    if (a->hiddenInTest_ == test || !a->active) {
      // Marks the parents between the view and the hidden one. If a view sits in B and B in an
      // inactive A, both get marked, and the next collider in B stops at its first step.
      for (const View* b = get(v->parent_); b != a; b = get(b->parent_)) b->hiddenInTest_ = test;
      a->hiddenInTest_ = test;
      return false;
    }
    s = mul(s, a->scale);
    p = toParentSpace(*a, p);
  }
  position = p;
  scale = s;
  return true;
}

Vec3 ViewPool::worldPosition(ViewId id) const {
  const View* v = get(id);
  return v ? parentToWorld(id, v->position) : Vec3{};
}

void ViewPool::setWorldPosition(ViewId id, Vec3 world) {
  View* v = get(id);
  if (!v) return;
  const View* p = get(v->parent_);
  // Without a parent, local and world space are the same.
  if (!p) {
    v->position = world;
    return;
  }
  // Invert the parent's transform: translate, rotate back, unscale.
  const Vec3 origin = worldPosition(v->parent_);
  const Vec3 ps = worldScale(v->parent_);
  const float rad = -worldRotation(v->parent_) * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  Vec3 d = world - origin;
  // Undoes the forward steps: world (10, 2) under a parent at (10, 0), turned 90 degrees with
  // scale 2, gives the offset (0, 2), turned back to (2, 0), then divided to (1, 0).
  d = {d.x * c - d.y * s, d.x * s + d.y * c, d.z};
  v->position = {ps.x != 0 ? d.x / ps.x : d.x, ps.y != 0 ? d.y / ps.y : d.y,
                 ps.z != 0 ? d.z / ps.z : d.z};
}

}  // namespace gd
