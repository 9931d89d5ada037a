// The item shop panel: opened by a tap on an item the player does not hold, it shows the cost,
// offers "USE" when the coins reach it and "SHOP" when they do not, and locks the board.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "board/touch_game.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// Drives the buy panel through real taps and checks the views, the round's lock, the profile and
// the stored preferences together. A test opens the scene with a given number of coins, taps an
// item it holds none of, then presses a panel button. Buying, backing out and a refused purchase
// must all end in the same closed state, while going on to the coin shop keeps the overlay and the
// lock.
class ItemShop : public SceneFixture {
 protected:
  void openWithCoins(const char* coins) {
    seedInt("firstPlay", 1);
    seedString("coin", coins);
    open("level1");
    // Reading the sounds also empties the list, so later comparisons see just what the test's own
    // taps played.
    sounds();
  }
  // Searches below the panel because names repeat in the scene: "bomb" is both the item button and
  // an icon in the panel's row.
  ViewId part(const char* name) { return engine().views().findChild(find("buyItemPanel"), name); }
  bool shown(ViewId id) { return engine().views().activeInHierarchy(id); }
  std::string text(ViewId id) {
    const View* v = engine().get(id);
    return v ? v->label.text : "<none>";
  }
  std::string textIn(const char* name) {
    return text(engine().views().findChild(part(name), "Label"));
  }
  void pressPanel(const char* button) {
    engine().click(part(button));
    runFrames(1);
  }
  bool badgeShown(const char* badge) { return shown(find(badge)); }
  std::string costText() { return text(engine().views().findChild(part("coin"), "Label")); }
  // Closing has to undo all four together; a lock left behind would keep the board dead with no
  // panel in sight.
  void expectClosed() {
    EXPECT_FALSE(shown(find("buyItemPanel")));
    EXPECT_FALSE(shown(find("Black")));
    EXPECT_EQ(round().isLock, Round::Lock::Unlocked);
    EXPECT_EQ(round().cBuyItem, "");
  }
};

TEST_F(ItemShop, BombWithEightyCoinsOffersUseAndOneTapBuysItAndPutsItInHand) {
  openWithCoins("80");
  tapView("bomb");

  GameData& data = profile();
  EXPECT_TRUE(shown(find("buyItemPanel")));
  EXPECT_TRUE(shown(find("Black")));
  EXPECT_EQ(round().isLock, Round::Lock::Panel);
  EXPECT_EQ(round().cBuyItem, "bomb");
  EXPECT_EQ(text(part("lbName")), "Bomb");
  EXPECT_EQ(costText(), "-75");
  EXPECT_TRUE(shown(part("btnYes")));
  EXPECT_FALSE(shown(part("btnMoneyBuy")));
  EXPECT_EQ(textIn("btnYes"), "USE");
  EXPECT_EQ(textIn("btnNo"), "BACK");
  EXPECT_EQ(text(part("lbDetail")), "DESTROY A NUMBER\nIF YOU DON'T NEED IT !");
  // Only the bomb's icon shows in the panel's icon row.
  const View* row = engine().get(part("buyItemContainer"));
  ASSERT_NE(row, nullptr);
  for (ViewId icon : row->children()) {
    const View* v = engine().get(icon);
    EXPECT_EQ(v->sprite.shown, v->name() == "bomb") << v->name();
  }
  EXPECT_EQ(sounds(), std::vector<std::string>{"select"});

  // The board is locked while the panel is open.
  const auto before = board()->grid();
  // Two taps on one cell are what normally confirms a move, so a single tap would not prove the
  // lock.
  tapCell(0, 0);
  tapCell(0, 0);
  EXPECT_EQ(board()->grid(), before);

  // Without this precondition the later check for 102 could pass with no purchase made.
  ASSERT_NE(board()->slots().current, 102);
  pressPanel("btnYes");
  // 80 - 75 = 5, and the profile, the stored text and the money label must agree on it.
  EXPECT_EQ(data.cCoin, 5);
  EXPECT_EQ(prefs().GetString("coin", ""), "5");
  EXPECT_EQ(text(engine().views().findChild(find("money"), "moneyLabel")), "5");
  expectClosed();
  // Bought and in hand in the same tap: the stock it took is spent on the current tile.
  EXPECT_EQ(board()->slots().current, 102);
  EXPECT_EQ(data.nBomb, 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs().GetInt("nBomb", -1), 0);
  EXPECT_TRUE(badgeShown("redplus2"));
}

struct ShortCase {
  const char* item;
  const char* name;
  const char* cost;
  const char* detail;
  // GoogleTest prints the item's name in failure messages through this, instead of the raw bytes
  // of the struct.
  friend void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.item; }
};

class ItemShopShort : public ItemShop, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ItemShopShort, TooFewCoinsOffersTheCoinShop) {
  const ShortCase& c = GetParam();
  // 74 is one coin short of the cheapest item, the bomb at 75, so none of the three can be bought.
  openWithCoins("74");
  tapView(c.item);
  EXPECT_EQ(text(part("lbName")), c.name);
  EXPECT_EQ(costText(), c.cost);
  EXPECT_EQ(text(part("lbDetail")), c.detail);
  EXPECT_TRUE(shown(part("btnMoneyBuy")));
  EXPECT_FALSE(shown(part("btnYes")));
  EXPECT_EQ(textIn("btnMoneyBuy"), "SHOP");
  // Drops the sound of opening the panel, leaving the two that the button press plays.
  sounds();

  pressPanel("btnMoneyBuy");
  GameData& data = profile();
  EXPECT_EQ(sounds(), (std::vector<std::string>{"select", "shop"}));
  EXPECT_TRUE(shown(find("panelBuyCoins")));
  EXPECT_FALSE(shown(find("buyItemPanel")));
  EXPECT_TRUE(shown(find("Black")));  // the overlay stays under the coin shop
  EXPECT_EQ(round().isLock, Round::Lock::Panel);
  // The pending item is forgotten on the way to the coin shop, though the lock stays on.
  EXPECT_EQ(round().cBuyItem, "");
  EXPECT_EQ(data.cCoin, 74);
  EXPECT_EQ(prefs().GetString("coin", ""), "74");
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemShopShort,
    ::testing::Values(
        ShortCase{"allfit", "All Match", "-200",
                  "ADD AN ALL MATCH BETWEEN SIMILAR NUMBERS AND\nMATCH THEM EASILY !"},
        ShortCase{"bomb", "Bomb", "-75", "DESTROY A NUMBER\nIF YOU DON'T NEED IT !"},
        ShortCase{"shove", "Shove", "-100",
                  "PICK UP A NUMBER FROM THE BOARD AND ADD IT ANYWHERE YOU NEED !"}),
    [](const auto& test) { return std::string(test.param.item); });

// The same 80 coins that buy a bomb fall short of 200 here, so the button offered depends on the
// item's cost.
TEST_F(ItemShop, AllMatchWithEightyCoinsShowsShop) {
  openWithCoins("80");
  tapView("allfit");
  EXPECT_EQ(costText(), "-200");
  EXPECT_TRUE(shown(part("btnMoneyBuy")));
  EXPECT_FALSE(shown(part("btnYes")));
}

TEST_F(ItemShop, BackClosesWithoutBuying) {
  openWithCoins("500");
  tapView("shove");
  pressPanel("btnNo");
  GameData& data = profile();
  expectClosed();
  EXPECT_EQ(data.nShove, 0);
  EXPECT_EQ(data.cCoin, 500);
  EXPECT_TRUE(badgeShown("redplus3"));
}

TEST_F(ItemShop, UseRefusedWhenTheCoinsDroppedMeanwhile) {
  openWithCoins("100");
  tapView("shove");
  // 100 coins just cover the shove, so the panel offers USE; lowering them to 40 behind its back
  // shows that the price is checked again at the press.
  profile().cCoin = 40;
  pressPanel("btnYes");
  EXPECT_EQ(profile().nShove, 0);
  EXPECT_EQ(profile().cCoin, 40);
  EXPECT_EQ(prefs().GetInt("nShove", 0), 0);
  expectClosed();
}

TEST_F(ItemShop, ButtonsDoNothingOnceTheGameHasEnded) {
  openWithCoins("500");
  tapView("bomb");
  // The game ends while the panel is still open, so the press itself has to notice it: no coins
  // are spent and no sound is played.
  round().isFail = true;
  sounds();
  pressPanel("btnYes");
  EXPECT_EQ(profile().nBomb, 0);
  EXPECT_EQ(profile().cCoin, 500);
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace gd
