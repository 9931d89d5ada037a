/*
 * Builds one set of economy services for an engine and registers the behaviours that use it.
 */
#include "economy/register_economy.h"

#include <memory>

#include "economy/economy_services.h"
#include "economy/panel_buy_coin.h"
#include "economy/play_video_ad.h"
#include "economy/sandbox_ad_service.h"
#include "economy/shop_gps.h"

namespace gd {

void registerEconomy(Engine& engine) {
  using namespace economy;
  auto services = std::make_shared<EconomyServices>(engine);
  bindServices(engine, services);
  // The factories' captured pointers keep the services alive, since bindServices holds only a weak
  // one; both screens therefore share one store and one shop.
  engine.registerBehaviour("Shop_GPS", [services] { return std::make_unique<Shop_GPS>(services); });
  engine.registerBehaviour("PlayVideoAd",
                           [services] { return std::make_unique<PlayVideoAd>(services); });
  engine.registerType<SandboxVideo>("SandboxVideo");
  engine.registerType<PanelBuyCoin>("PanelBuyCoin");
}

}  // namespace gd
