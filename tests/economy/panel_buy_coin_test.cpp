// The older seven-row coin panel in its developer scene: its row texts from the built-in tables,
// the close button's text, and a buy button that plays its sound and credits nothing.
#include "economy/panel_buy_coin.h"
#include "economy_fixture.h"

namespace gd {
namespace {

using testing::EconomyTest;

class CoinPanel : public EconomyTest {
 protected:
  void SetUp() override {
    seedString("coin", "300");
    open("CoinPanelTest");
  }
  // The label of `child` in row `row`.
  std::string rowText(int row, std::string_view child) {
    ViewId rowView = find(std::to_string(row));
    for (ViewId id : engine().views().subtree(rowView)) {
      const View* v = engine().get(id);
      if (v->name() == child) return v->label.text;
    }
    return "<missing>";
  }
  ViewId rowButton(int row) {
    for (ViewId id : engine().views().subtree(find(std::to_string(row)))) {
      if (engine().get(id)->name() == "btnBuyCoin") return id;
    }
    return {};
  }
};

TEST_F(CoinPanel, RowsComeFromTheBuiltInTables) {
  EXPECT_EQ(rowText(0, "lbDetail"), "Get 0 coins");
  EXPECT_EQ(rowText(0, "lbPrice"), "  9 ");
  for (int row = 1; row < economy::PanelBuyCoin::kRows; ++row) {
    EXPECT_EQ(rowText(row, "lbDetail"), "Get 0 coins") << row;
    EXPECT_EQ(rowText(row, "lbPrice"), "") << row;  // past the price table
  }
  EXPECT_EQ(text("btnBuyCoinClose"), "Cancel");
}

TEST_F(CoinPanel, TheOtherLanguageAndOtherTypes) {
  auto* panel = engine().findBehaviour<economy::PanelBuyCoin>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->lang, "en");
  EXPECT_EQ(panel->getString("other", 0), "");
  EXPECT_EQ(panel->getString("detail", 7), "");
  panel->lang = "cn";
  EXPECT_EQ(panel->getString("detail", 0), "获得0 金币");
  EXPECT_EQ(panel->getString("lbPrice", 0), "   ");
}

TEST_F(CoinPanel, BuyingCreditsNothing) {
  const int64_t before = coins();
  sounds();
  logLines();
  for (int row : {0, 6}) {
    engine().click(rowButton(row));
    runFrames(2);
    EXPECT_TRUE(logged(std::to_string(row)));
  }
  EXPECT_EQ(heard("select"), 2);
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(storedCoins(), "300");
  EXPECT_EQ(heard("getcoin"), 0);
}

TEST_F(CoinPanel, CloseWithoutTheGameControlsOnlyLogs) {
  logLines();
  click("btnBuyCoinClose");
  runFrames(2);
  EXPECT_TRUE(logged("MainScript"));
  EXPECT_EQ(engine().sceneName(), "CoinPanelTest");
  EXPECT_EQ(storedCoins(), "300");
}

}  // namespace
}  // namespace gd
