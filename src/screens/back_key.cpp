/*
 * Turns the back key into a click on one view of the scene. In update, target picks that view: an
 * active overlay first, then the control of an open panel, then the scene's own control.
 */
#include "screens/back_key.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/log.h"

namespace gd {

void BackKey::configure(const LayoutParams& params) {
  if (auto it = params.find("panels"); it != params.end() && it->is_array()) {
    for (const auto& pair : *it) {
      // An entry that is not a pair of strings is skipped; the others keep their order.
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
        panels_.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
      }
    }
  }
  control_ = params.value("control", "");
  leavesApp_ = params.value("leavesApp", false);
}

const std::pair<std::string, std::string>* BackKey::openPanel() {
  // The first open panel in the list wins, so one that opens on top of another must be listed
  // before it.
  for (const auto& entry : panels_) {
    const ViewId id = engine().find(entry.first);
    if (id && engine().views().activeInHierarchy(id)) return &entry;
  }
  return nullptr;
}

ViewId BackKey::target() {
  for (ViewId overlay : engine().views().findAllByTag(kOverlayBack)) {
    if (engine().views().activeInHierarchy(overlay)) return overlay;
  }
  const auto* open = openPanel();
  if (!open) return engine().find(control_);
  // The panel's own control: another view of the scene may carry the same name.
  for (ViewId id : engine().views().subtree(engine().find(open->first))) {
    if (const View* v = engine().get(id); v && v->name() == open->second) return id;
  }
  // An open panel without its control yields no target, so back doesn't fall through to the
  // scene's control behind it.
  return {};
}

void BackKey::update() {
  if (!engine().input().back) return;
  const ViewId control = target();
  if (!control) {
    engine().log().info("back: nothing to go back to in \"" + engine().sceneName() + "\"");
    return;
  }
  engine().click(control);
}

bool backLeavesApp(Engine& engine) {
  BackKey* key = engine.findBehaviour<BackKey>();
  return key && key->leavesApp();
}

}  // namespace gd
