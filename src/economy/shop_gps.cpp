/*
 * Binds the shop panel's buttons to named operations and carries a purchase through two steps:
 * askToBuy keeps the action in pending_ and opens the confirm panel, then confirmBuy passes it to
 * the shop or cancelBuy drops it. start has to run before update and askToBuy, since it finds the
 * price labels and the panel they use.
 */
#include "economy/shop_gps.h"

#include "economy/coin_credit.h"
#include "economy/economy_services.h"
#include "economy/shop_settings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "rules/quest.h"

namespace gd::economy {

namespace {
// The store's own line about itself (the sandbox's "no real money") goes in this view.
constexpr std::string_view kNoticeView = "storeNotice";
constexpr std::string_view kConfirmView = "confirmBuy";
constexpr std::string_view kConfirmText = "confirmText";
}  // namespace

Shop_GPS::Shop_GPS(std::shared_ptr<EconomyServices> services) : services_(std::move(services)) {
  operation("ConnectShop", [this](const Invocation&) { ConnectShop(); });
  for (const CoinPack& pack : kCoinPacks) {
    // The captured action is a string_view, valid for as long as the handler because the names in
    // kCoinPacks are literals.
    operation(std::string(pack.action),
              [this, action = pack.action](const Invocation&) { askToBuy(action); });
  }
  operation("confirmBuy", [this](const Invocation&) { confirmBuy(); });
  operation("cancelBuy", [this](const Invocation&) { cancelBuy(); });
}

void Shop_GPS::start() {
  loadStoredCoins(engine());
  for (std::size_t i = 0; i < kCoinPacks.size(); ++i) {
    ShopDetails[i] = engine().find(kCoinPacks[i].priceLabel);
  }
  const std::string closed = services_->shop.closedBecause();
  // A reason for the shop being closed takes the place of the store's notice.
  setLabel(engine(), engine().views().findChild(self(), kNoticeView),
           closed.empty() ? services_->shop.store().notice() : closed);
  confirm_ = engine().views().findChild(self(), kConfirmView);
  engine().setActive(confirm_, false);
  ConnectShop();
}

void Shop_GPS::askToBuy(std::string_view action) {
  const CoinPack* pack = nullptr;
  for (const CoinPack& p : kCoinPacks) {
    if (p.action == action) pack = &p;
  }
  if (!pack) return;
  // Without a panel to ask on, the purchase is refused rather than sent unconfirmed.
  if (!confirm_) {
    engine().log().warn("coin shop: no \"" + std::string(kConfirmView) + "\" panel to ask on; " +
                        std::string(action) + " is not bought");
    return;
  }
  pending_ = std::string(action);
  setLabel(engine(), engine().views().findChild(confirm_, kConfirmText),
           "Buy " + grouped(pack->coins) + " coins for " +
               services_->shop.priceText(pack->product) + "?");
  engine().setActive(confirm_, true);
}

void Shop_GPS::confirmBuy() {
  engine().setActive(confirm_, false);
  // A second confirm finds pending_ empty and buys nothing: after one "BuyMoney01" is sent,
  // another press returns here.
  if (pending_.empty()) return;
  services_->shop.buy(pending_);
  pending_.clear();
}

void Shop_GPS::cancelBuy() {
  engine().setActive(confirm_, false);
  pending_.clear();
}

void Shop_GPS::ConnectShop() {
  services_->shop.connect();
}

void Shop_GPS::update() {
  // Runs first, so the coins and prices below show the shop's state after this frame's step.
  services_->shop.update();
  showCoins(engine());
  for (std::size_t i = 0; i < kCoinPacks.size(); ++i) {
    setLabel(engine(), ShopDetails[i], services_->shop.priceText(kCoinPacks[i].product));
  }
}

}  // namespace gd::economy
