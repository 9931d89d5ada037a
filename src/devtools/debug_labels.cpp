#include "devtools/debug_labels.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/label.h"
#include "platform/engine.h"

namespace gd::devtools {

void DebugLabels::attach(Engine& engine) {
  ViewId view = engine.build(nlohmann::json{{"name", kViewName}}, {});
  engine.addBehaviour(view, "DebugLabels");
  engine.markPersistent(view);
}

void DebugLabels::update() {
  Engine& e = engine();
  const std::vector<ViewId> all = e.views().all();
  for (ViewId id : all) {
    const View* v = e.get(id);
    // What a player can touch, and the pieces on the board; not the edges and grid markers.
    if (!v || (!v->collider.present && v->tag != "jew" && v->tag != "monster")) continue;
    if (e.behaviour<Label>(id)) continue;
    e.addBehaviour(id, "Label");
  }
}

}  // namespace gd::devtools
