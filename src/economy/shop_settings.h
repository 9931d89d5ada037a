#pragma once
// The economy's settings of the build: the four coin packs with their store identifiers, the
// sandbox store's prices, and the rewarded-video placement and poll.

#include <array>
#include <cstdint>
#include <string_view>

namespace gd::economy {

struct CoinPack {
  std::string_view action;        // the buy operation bound to the pack's button
  std::string_view product;       // the product name passed to the store
  int64_t coins;                  // credited per purchase, whatever the store says it is worth
  std::string_view priceLabel;    // the view that shows the store's price
  std::string_view storeId;       // the product's identifier at the store
  std::string_view sandboxPrice;  // what the sandbox store reports as the price
};

inline constexpr std::array<CoinPack, 4> kCoinPacks = {{
    {"BuyMoney01", "pf2kcoins", 2'000, "ShopDetails01", "glimmerdeep.coins.2k", "$0.99"},
    {"BuyMoney02", "pf5kcoins", 5'000, "ShopDetails02", "glimmerdeep.coins.5k", "$1.99"},
    {"BuyMoney03", "pf10kcoins", 10'000, "ShopDetails03", "glimmerdeep.coins.10k", "$3.49"},
    {"BuyMoney04", "pf25kcoins", 25'000, "ShopDetails04", "glimmerdeep.coins.25k", "$6.99"},
}};

inline constexpr std::string_view kRewardedPlacement = "rewardedVideo";
inline constexpr int64_t kVideoCoins = 100;
inline constexpr double kPollFirstSeconds = 0.5;
inline constexpr double kPollEverySeconds = 1.0;
inline constexpr double kSandboxVideoSeconds = 3.0;
inline constexpr double kSandboxStoreSeconds = 0.3;  // the sandbox store's answer delay

// The coin label: the first labelled view under this one.
inline constexpr std::string_view kMoneyView = "money";

}  // namespace gd::economy
