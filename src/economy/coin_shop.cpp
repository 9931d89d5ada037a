#include "economy/coin_shop.h"

#include <algorithm>

#include "economy/coin_credit.h"
#include "economy/shop_settings.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/keys.h"

namespace gd::economy {

namespace {
constexpr double kCoinsWaitNoticeSeconds = 8;
}  // namespace

const CoinPack* packForProduct(std::string_view product) {
  auto it = std::find_if(kCoinPacks.begin(), kCoinPacks.end(),
                         [&](const CoinPack& p) { return p.product == product; });
  return it == kCoinPacks.end() ? nullptr : &*it;
}

std::string CoinShop::closedBecause() const {
  const PrefStore* prefs = engine_.platform().prefs;
  if (prefs && !prefs->unableToSave()) return "";
  return "No purchases in this copy of the game: it cannot save, so bought coins would be lost.";
}

void CoinShop::connect() {
  // A purchase whose answer never came is delivered by this connection as an owned receipt.
  purchasing_ = false;
  if (!closedBecause().empty()) {
    // Owned receipts stay at the store for a copy that can keep them.
    engine_.log().info("coin shop closed: this copy cannot save");
    return;
  }
  std::vector<StoreProduct> products;
  for (const CoinPack& p : kCoinPacks) {
    products.push_back({std::string(p.product), std::string(p.storeId), true});
  }
  store_.initialise(std::move(products), [this](StoreStatus status, const std::string& error,
                                                const std::vector<ProductRecord>& records) {
    InitComplete(status, error, records);
  });
}

void CoinShop::buy(std::string_view action) {
  auto it = std::find_if(kCoinPacks.begin(), kCoinPacks.end(),
                         [&](const CoinPack& p) { return p.action == action; });
  if (it == kCoinPacks.end() || !closedBecause().empty()) return;
  if (timedOut()) update();
  if (purchasing_) {
    engine_.log().info("a purchase is already running; " + std::string(action) + " ignored");
    return;
  }
  purchasing_ = true;
  purchaseStarted_ = engine_.realTime();
  store_.buy(it->product,
             [this](StoreStatus status, const std::string& error, const ProductRecord& record) {
               ProductBouth(status, error, record);
             });
}

bool CoinShop::timedOut() const {
  return purchasing_ && engine_.realTime() - purchaseStarted_ >= kPurchaseTimeoutSeconds;
}

void CoinShop::update() {
  if (!timedOut()) return;
  engine_.log().warn("no answer to the purchase after " +
                     std::to_string(static_cast<int>(kPurchaseTimeoutSeconds)) +
                     " s; asking the store for owned purchases again");
  connect();
}

std::string CoinShop::priceText(std::string_view product) const {
  return store_.localizedPrice(product);
}

void CoinShop::InitComplete(StoreStatus status, const std::string& errorMessage,
                            const std::vector<ProductRecord>& products) {
  if (status != StoreStatus::Success) {
    engine_.log().info("store not initialised: " + errorMessage);
    return;
  }
  for (const ProductRecord& record : products) {
    if (record.owned) credit(record);
  }
}

void CoinShop::ProductBouth(StoreStatus status, const std::string& errorMessage,
                            const ProductRecord& product) {
  purchasing_ = false;
  if (status != StoreStatus::Success) {
    engine_.log().info("purchase failed: " + errorMessage);
    return;
  }
  credit(product);
}

void CoinShop::credit(const ProductRecord& record) {
  const CoinPack* pack = packForProduct(record.name);
  if (!pack) return;
  if (record.receipt.empty()) {
    // Without a receipt a second report could not be told from a new purchase: it stays
    // owned at the store and is credited once the store names it.
    engine_.log().warn("purchase of " + record.name + " came without a receipt; not credited");
    return;
  }
  PrefStore* prefs = engine_.platform().prefs;
  if (!prefs) return;
  const std::string key = keys::purchaseCredited(record.receipt);
  if (!prefs->HasKey(key)) {
    creditCoins(engine_, pack->coins);
    prefs->SetInt(key, 1);
  } else {
    engine_.log().info("receipt " + record.receipt + " was credited before");
  }
  // The coins and the receipt's key reach the disk together before the store forgets it. When
  // they cannot, the receipt stays owned: the store reports it again at the next connection,
  // and its key (stored by then, or not at all) makes it pay exactly once.
  if (!prefs->Save() && prefs->persistent()) {
    engine_.log().warn("receipt " + record.receipt + " kept at the store until saving works");
    prefs->tellPlayer("Your coins are not saved yet: they will be kept once saving works again.",
                      kCoinsWaitNoticeSeconds);
    return;
  }
  store_.consume(record.receipt);
}

}  // namespace gd::economy
