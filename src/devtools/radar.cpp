#include "devtools/radar.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/log.h"

namespace gd::devtools {

Radar::Radar() = default;

void Radar::configure(const LayoutParams& params) {
  targetName_ = params.value("target", targetName_);
}

void Radar::Setup() {
  if (!target && !targetName_.empty()) target = engine().find(targetName_);
  if (engine().get(target)) return;
  // The root of the radar's own hierarchy. A radar with no parent would be its own target and
  // hand every event back to itself without end, so that counts as no target.
  ViewId root = self();
  while (const View* v = engine().get(root)) {
    if (!v->parent()) break;
    root = v->parent();
  }
  target = root == self() ? ViewId{} : root;
}

void Radar::start() {
  Setup();
  if (engine().get(target)) return;
  engine().log().error(kNoTarget);
  enabled_ = false;
}

template <class Fn>
void Radar::relay(Fn&& fn) {
  if (!enabled_) return;
  View* v = engine().get(target);
  if (!v) return;
  // The target may act on the event by changing its own behaviours; walk a snapshot.
  std::vector<TriggerReceiver*> receivers;
  for (const auto& b : v->behaviours()) {
    if (auto* r = dynamic_cast<TriggerReceiver*>(b.get())) receivers.push_back(r);
  }
  for (TriggerReceiver* r : receivers) fn(*r);
}

void Radar::OnTriggerEnter(ViewId body) {
  relay([body](TriggerReceiver& r) { r.OnTriggerEnter(body); });
}

void Radar::OnTriggerExit(ViewId body) {
  relay([body](TriggerReceiver& r) { r.OnTriggerExit(body); });
}

}  // namespace gd::devtools
