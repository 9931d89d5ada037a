#pragma once
// The pool of every live view, with the look-ups the game needs: by handle, by name (several
// matches: the last created wins), by tag, and the world transform through the parent chain.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/view.h"

namespace gd {

class ViewPool {
 public:
  ViewPool();
  ~ViewPool();

  ViewId create(std::string_view name, ViewId parent = {});
  // Inline: the engine and the behaviours resolve handles hundreds of times a frame.
  View* get(ViewId id) {
    return id.index < refs_.size() && refs_[id.index].gen == id.gen ? refs_[id.index].view
                                                                    : nullptr;
  }
  const View* get(ViewId id) const { return const_cast<ViewPool*>(this)->get(id); }
  bool exists(ViewId id) const { return get(id) != nullptr; }

  void rename(ViewId id, std::string_view name);
  // Re-parents, keeping the world position (as moving a view in an editor does).
  void setParent(ViewId id, ViewId parent);

  // The view and its descendants resolve to nothing from now on; their storage (and their
  // behaviours) is released by sweep(), so a behaviour may destroy its own view safely.
  // Calls onDestroyed for each view taken out, children first.
  void destroy(ViewId id, const std::function<void(ViewId)>& onDestroyed = {});
  void sweep();

  ViewId find(std::string_view name) const;
  std::vector<ViewId> findAll(std::string_view name) const;
  std::vector<ViewId> findAllByTag(std::string_view tag) const;
  // The first descendant (depth first, in child order) with that name.
  ViewId findChild(ViewId root, std::string_view name) const;
  // The view and all its descendants, depth first, parents before children.
  std::vector<ViewId> subtree(ViewId root) const;
  // Every live view in creation order.
  std::vector<ViewId> all() const;
  std::size_t size() const { return live_; }

  bool activeInHierarchy(ViewId id) const;
  Vec3 worldPosition(ViewId id) const;
  void setWorldPosition(ViewId id, Vec3 world);
  Vec3 worldScale(ViewId id) const;
  float worldRotation(ViewId id) const;
  // Local point of `id`'s parent space to world.
  Vec3 parentToWorld(ViewId id, Vec3 local) const;
  // worldPosition and worldScale of a view that is active in its hierarchy, in one walk up the
  // parents (the hit test asks this of every collider); false for an inactive or dead view.
  bool activeWorldPlace(ViewId id, Vec3& position, Vec3& scale) const;
  // The same for hit test number `test`, which asks it of every collider: a view whose parents
  // include one found hidden earlier in the same test stops there, and the parents it passed on
  // the way to a hidden one are marked, so the other colliders under them stop at once too.
  bool shownWorldPlace(ViewId id, uint64_t test, Vec3& position, Vec3& scale) const;

 private:
  // The handle table: a slot's current generation and its view while it is live (none once
  // destroyed, so a handle resolves with one compare). Generation 0 never matches a live view.
  struct Ref {
    View* view = nullptr;
    uint32_t gen = 1;
  };
  void unindex(uint32_t index);

  std::deque<View> slots_;  // a deque, so View pointers stay valid while views are added
  std::vector<Ref> refs_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> doomed_;
  mutable std::vector<ViewId> order_;  // creation order; may hold handles of dead views
  std::unordered_map<std::string, std::vector<uint32_t>> byName_;
  uint64_t nextSerial_ = 1;
  std::size_t live_ = 0;
};

}  // namespace gd
