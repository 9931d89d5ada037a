#pragma once
// Shop_GPS: the coin shop's screen, in the game scene's coin-shop panel and in the "store"
// scene. It connects to the store when it starts, shows the coins and the store's prices of the
// four packs every frame, and hands the four buy buttons to the coin shop, which credits them.
// Real money is never spent on one tap: a pack's button asks first, on the panel "confirmBuy"
// under this view ("Buy 2,000 coins for $0.99?"), and only its Buy goes to the store.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace gd::economy {

class EconomyServices;

class Shop_GPS : public Behaviour {
 public:
  explicit Shop_GPS(std::shared_ptr<EconomyServices> services);
  void start() override;
  void update() override;

  void ConnectShop();
  // The pack of the buy action ("BuyMoney01") waits for the player's yes.
  void askToBuy(std::string_view action);
  void confirmBuy();
  void cancelBuy();

  std::array<ViewId, 4> ShopDetails;  // the price labels of the four packs

 private:
  std::shared_ptr<EconomyServices> services_;
  ViewId confirm_;
  std::string pending_;  // the buy action asked about, "" when none
};

}  // namespace gd::economy
