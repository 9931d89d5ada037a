#pragma once
// The game scene (or the coin store scene) with the economy's sandboxes at hand.

#include <algorithm>
#include <string>
#include <string_view>

#include "economy/economy_services.h"
#include "screens/screens_fixture.h"

namespace gd::testing {

class EconomyTest : public ScreensTest {
 protected:
  void openGame(std::string_view coins = "300") {
    seedInt("firstPlay", 1);
    seedString("coin", coins);
    open("level1");
  }
  economy::EconomyServices& services() { return *economy::services(engine()); }
  economy::SandboxPurchaseStore& store() { return services().sandboxStore; }
  economy::SandboxAdService& ads() { return services().sandboxAds; }

  // The HUD's coin shop, connected to the store.
  void openShop() {
    click("btnMoneyBuy");
    runSeconds(0.5);
  }
  // A pack's button, then Buy on the question it asks.
  void buy(std::string_view action) {
    click(action);
    click("btnConfirmBuy");
  }
  std::string text(std::string_view name) {
    for (ViewId id : engine().views().subtree(find(name))) {
      if (engine().get(id)->label.present) return engine().get(id)->label.text;
    }
    return "<no label>";
  }
  int64_t coins() { return profile().cCoin; }
  std::string storedCoins() { return prefs().GetString("coin", "<none>"); }
  long heard(std::string_view clip) {
    auto all = sounds();
    return std::count(all.begin(), all.end(), clip);
  }
};

}  // namespace gd::testing
