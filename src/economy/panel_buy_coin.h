#pragma once
// PanelBuyCoin: the older seven-row coin panel. Its row texts come from built-in tables (every
// row offers 0 coins, and only the first has a price), its buy button only hands the row to the
// audio facade's do-nothing `buy`, so it credits nothing; no player screen holds it. It lives in
// the developer scene "CoinPanelTest", opened only with --scene.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace gd::economy {

class PanelBuyCoin : public Behaviour {
 public:
  static constexpr int kRows = 7;

  PanelBuyCoin();
  void start() override;

  // "detail": the row's coin text; "lbPrice": its discount and price; anything else: "".
  std::string getString(std::string_view type, int no) const;
  void OnClick2(ViewId g);
  void hideWait();

  ViewId scrollpanel;
  std::string lang;
  ViewId btnBuyCoinClose, panelBuyAlert;
  std::array<int32_t, kRows> nCoin{};
  std::vector<std::string> priceCN{""}, priceEN{"9"};
  std::vector<std::string> offEN{"", ""}, offCN{"", ""};
};

}  // namespace gd::economy
