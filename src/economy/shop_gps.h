#pragma once
// Shop_GPS: the coin shop's screen, in the game scene's coin-shop panel and in the "store"
// scene. It connects to the store when it starts, shows the coins and the store's prices of the
// four packs every frame, and hands the four buy buttons to the coin shop, which credits them.

#include <array>
#include <memory>

#include "platform/behaviour.h"

namespace gd::economy {

class EconomyServices;

class Shop_GPS : public Behaviour {
 public:
  explicit Shop_GPS(std::shared_ptr<EconomyServices> services);
  void start() override;
  void update() override;

  void ConnectShop();

  std::array<ViewId, 4> ShopDetails;  // the price labels of the four packs

 private:
  std::shared_ptr<EconomyServices> services_;
};

}  // namespace gd::economy
