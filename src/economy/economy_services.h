#pragma once
// EconomyServices: the store and the advertising service of one engine, with the coin shop
// that outlives the shop's screens. registerEconomy makes them with the sandbox providers;
// tests and the driver reach them here to script the sandboxes.

#include <memory>

#include "economy/coin_shop.h"
#include "economy/sandbox_ad_service.h"
#include "economy/sandbox_purchase_store.h"
#include "platform/engine.h"

namespace gd::economy {

class EconomyServices {
 public:
  explicit EconomyServices(Engine& engine)
      : sandboxStore(engine), sandboxAds(engine), shop(engine, sandboxStore) {}

  SandboxPurchaseStore sandboxStore;
  SandboxAdService sandboxAds;
  CoinShop shop;
  AdService& ads() { return sandboxAds; }
};

// The services registered with this engine; nullptr before registerEconomy.
EconomyServices* services(const Engine& engine);
// Records the services of an engine (registerEconomy).
void bindServices(const Engine& engine, const std::shared_ptr<EconomyServices>& services);

}  // namespace gd::economy
