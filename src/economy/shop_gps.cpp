/*
 * Connects the coin shop's screen to the shared shop service: buttons reach it through named
 * operations, and each frame the service is updated before its prices are copied to the labels.
 * Label views are looked up once in start(), which update() relies on.
 */
#include "economy/shop_gps.h"

#include "economy/coin_credit.h"
#include "economy/economy_services.h"
#include "economy/shop_settings.h"

namespace gd::economy {

namespace {
// The store's own line about itself (the sandbox's "no real money") goes in this view.
constexpr std::string_view kNoticeView = "storeNotice";
}  // namespace

Shop_GPS::Shop_GPS(std::shared_ptr<EconomyServices> services) : services_(std::move(services)) {
  operation("ConnectShop", [this](const Invocation&) { ConnectShop(); });
  for (const CoinPack& pack : kCoinPacks) {
    // The captured action is a view into the constant pack table, so it stays valid as long as the
    // handler does.
    operation(std::string(pack.action),
              [this, action = pack.action](const Invocation&) { services_->shop.buy(action); });
  }
}

void Shop_GPS::start() {
  loadStoredCoins(engine());
  for (std::size_t i = 0; i < kCoinPacks.size(); ++i) {
    ShopDetails[i] = engine().find(kCoinPacks[i].priceLabel);
  }
  const std::string closed = services_->shop.closedBecause();
  // A reason for the shop being closed takes the place of the store's own notice.
  setLabel(engine(), engine().views().findChild(self(), kNoticeView),
           closed.empty() ? services_->shop.store().notice() : closed);
  ConnectShop();
}

void Shop_GPS::ConnectShop() {
  services_->shop.connect();
}

void Shop_GPS::update() {
  services_->shop.update();
  showCoins(engine());
  for (std::size_t i = 0; i < kCoinPacks.size(); ++i) {
    setLabel(engine(), ShopDetails[i], services_->shop.priceText(kCoinPacks[i].product));
  }
}

}  // namespace gd::economy
