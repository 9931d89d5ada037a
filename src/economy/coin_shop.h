#pragma once
// CoinShop: the purchases of coin packs, for as long as the game runs. It outlives the shop's
// screens, so an answer of the store that arrives after the player left the shop still pays.
//
// Each receipt is credited exactly once. The credit, the coins and a presence key for the
// receipt are stored and made durable together before the store is told to consume it; a
// receipt that is reported again (twice in a row, or at the next connection because the game
// was killed before it could consume) finds its key and is consumed without paying. A receipt
// whose credit was never stored is still owned at the store and pays at the next connection.
// One purchase runs at a time, so a second quick tap does not charge twice; a purchase whose
// answer never comes is given up after a while and the store asked for owned receipts again.
// A copy of the game that cannot save sells nothing: the coins could not be kept.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/purchase_store.h"

namespace gd::economy {

struct CoinPack;

class CoinShop {
 public:
  CoinShop(Engine& engine, PurchaseStore& store) : engine_(engine), store_(store) {}

  // Initialises the store with the four packs; owned receipts are credited.
  void connect();
  // Buys the pack of that buy action ("BuyMoney01"); ignored while a purchase runs.
  void buy(std::string_view action);
  // Once a frame while a shop is shown: gives up a purchase that waited too long.
  void update();
  // Why nothing is sold in this copy, for the shop's screen; "" when purchases are on.
  std::string closedBecause() const;

  static constexpr double kPurchaseTimeoutSeconds = 45;
  std::string priceText(std::string_view product) const;
  PurchaseStore& store() { return store_; }

  void InitComplete(StoreStatus status, const std::string& errorMessage,
                    const std::vector<ProductRecord>& products);
  void ProductBouth(StoreStatus status, const std::string& errorMessage,
                    const ProductRecord& product);

 private:
  // Credits the pack of the record once per receipt, then consumes the receipt.
  void credit(const ProductRecord& record);

  bool timedOut() const;

  Engine& engine_;
  PurchaseStore& store_;
  bool purchasing_ = false;
  double purchaseStarted_ = 0;  // real time
};

// The pack sold under a product name, or nullptr.
const CoinPack* packForProduct(std::string_view product);

}  // namespace gd::economy
