#pragma once
// PurchaseStore: the app store's in-app purchases, as the coin shop sees them. The store is
// initialised with the product list, sells a product by its name and reports each product's
// price in the player's currency.
//
// A successful purchase leaves the product owned (holding a receipt) until the game consumes
// it. The store reports owned products again at every initialisation, so a purchase whose
// answer was lost (the game was killed) is still delivered; the game credits a receipt once and
// consumes it only after the credit is stored.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gd {

// One product as the game configures it.
struct StoreProduct {
  std::string name;     // the game's product name ("pf2kcoins")
  std::string storeId;  // the identifier at the store
  bool consumable = true;
};

// One product as the store reports it.
struct ProductRecord {
  std::string name;
  bool owned = false;          // holds a receipt that has not been consumed
  std::string localizedPrice;  // ready for display
  std::string receipt;         // the purchase's transaction id while owned, "" otherwise
};

enum class StoreStatus { Success, Failure };

class PurchaseStore {
 public:
  using InitCallback = std::function<void(StoreStatus, const std::string& errorMessage,
                                          const std::vector<ProductRecord>& products)>;
  using BuyCallback = std::function<void(StoreStatus, const std::string& errorMessage,
                                         const ProductRecord& product)>;
  // The text of a price before the store is initialised, or for a product it does not know.
  static constexpr std::string_view kNoPrice = "-";

  virtual ~PurchaseStore() = default;
  virtual void initialise(std::vector<StoreProduct> products, InitCallback done) = 0;
  virtual void buy(std::string_view productName, BuyCallback done) = 0;
  virtual std::string localizedPrice(std::string_view productName) const = 0;
  // Tells the store that the receipt has been credited, so it is no longer reported as owned.
  virtual void consume(std::string_view receipt) = 0;
  // A line for the shop's screen about the store itself ("" for a real store).
  virtual std::string notice() const = 0;
};

}  // namespace gd
