#include "economy/coin_shop.h"

#include <algorithm>

#include "economy/coin_credit.h"
#include "economy/shop_settings.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/keys.h"

namespace gd::economy {

const CoinPack* packForProduct(std::string_view product) {
  auto it = std::find_if(kCoinPacks.begin(), kCoinPacks.end(),
                         [&](const CoinPack& p) { return p.product == product; });
  return it == kCoinPacks.end() ? nullptr : &*it;
}

void CoinShop::connect() {
  // A purchase whose answer never came is delivered by this connection as an owned receipt.
  purchasing_ = false;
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
  if (it == kCoinPacks.end()) return;
  if (purchasing_) {
    engine_.log().info("a purchase is already running; " + std::string(action) + " ignored");
    return;
  }
  purchasing_ = true;
  store_.buy(it->product,
             [this](StoreStatus status, const std::string& error, const ProductRecord& record) {
               ProductBouth(status, error, record);
             });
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
    // The coins and the receipt's key reach the disk together before the store forgets it.
    prefs->Save();
  } else {
    engine_.log().info("receipt " + record.receipt + " was credited before");
  }
  store_.consume(record.receipt);
}

}  // namespace gd::economy
