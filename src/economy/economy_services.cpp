#include "economy/economy_services.h"

#include <map>

namespace gd::economy {

namespace {

// Weak: the engine's behaviour factories own the services and free them with the engine.
std::map<const Engine*, std::weak_ptr<EconomyServices>>& registry() {
  static std::map<const Engine*, std::weak_ptr<EconomyServices>> engines;
  return engines;
}

}  // namespace

EconomyServices* services(const Engine& engine) {
  auto it = registry().find(&engine);
  if (it == registry().end()) return nullptr;
  return it->second.lock().get();
}

void bindServices(const Engine& engine, const std::shared_ptr<EconomyServices>& services) {
  std::erase_if(registry(), [](const auto& entry) { return entry.second.expired(); });
  registry()[&engine] = services;
}

}  // namespace gd::economy
