// Each item button shows how many of its item the player holds: a count badge ("x2") while
// some are held, the red "+" (a tap opens the shop) at none; the count follows every use and
// every buy, and a reload shows what was stored.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "board/touch_game.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "rules/board_codec.h"
#include "rules/boards.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

struct StockCase {
  const char* item;   // the button
  const char* key;    // the stored count
  const char* plus;   // its buy badge
  const char* stock;  // its count badge
  int32_t code;       // the tile it puts in hand (0: Undo takes back a turn)
  friend void PrintTo(const StockCase& c, std::ostream* os) { *os << c.item; }
};

constexpr test::Rows kTiles{"1 . . . . .", ". 3 . . . .", ". . . . . .",
                            ". . . . . .", ". . . . . .", ". . . . . ."};

class ItemStock : public SceneFixture, public ::testing::WithParamInterface<StockCase> {
 protected:
  void openGame(int32_t held) {
    seedInt("firstPlay", 1);
    seedString("jewMap", encodeBoard(test::board(kTiles)));
    seedInt("cjew", 1);
    seedInt("cpreview", 2);
    seedString("coin", "1000");
    seedInt(GetParam().key, held);
    open("level1");
    runFrames(2);
  }
  bool shown(std::string_view name) { return engine().views().activeInHierarchy(find(name)); }
  // What the button says of its stock: its count badge's text, "+" for the buy badge alone.
  std::string badge() {
    const bool plus = shown(GetParam().plus), stock = shown(GetParam().stock);
    if (plus && !stock) return "+";
    if (stock && !plus) {
      return engine().get(engine().views().findChild(find(GetParam().stock), "Label"))->label.text;
    }
    return "both or neither";
  }
  // A tap on the button; Undo first needs a turn to take back, and reloads the scene.
  void use() {
    if (GetParam().code == 0) {
      tapCell(4, 4);
      tapCell(4, 4);
      runSeconds(0.5);
    }
    tapView(GetParam().item);
    runFrames(2);
  }
  int32_t stored() { return prefs().GetInt(GetParam().key, -1); }
};

TEST_P(ItemStock, TheBadgeFollowsEachUseAndBuy) {
  const StockCase& c = GetParam();
  openGame(2);
  EXPECT_EQ(badge(), "x2");

  use();
  EXPECT_EQ(badge(), "x1");
  EXPECT_EQ(stored(), 1);
  if (c.code != 0) {
    EXPECT_EQ(board()->slots().current, c.code);
  }

  use();
  EXPECT_EQ(badge(), "+");
  EXPECT_EQ(stored(), 0);

  // At none the tap opens the shop, whose USE buys one and spends it at once.
  use();
  ASSERT_TRUE(shown("buyItemPanel"));
  EXPECT_EQ(badge(), "+");
  engine().click(engine().views().findChild(find("buyItemPanel"), "btnYes"));
  runFrames(2);
  EXPECT_FALSE(shown("buyItemPanel"));
  EXPECT_EQ(badge(), "+");
  EXPECT_EQ(stored(), 0);
  if (c.code != 0) {
    EXPECT_EQ(board()->slots().current, c.code);
  }
}

TEST_P(ItemStock, AReloadShowsTheStoredCount) {
  for (const auto& [held, shows] : {std::pair{0, "+"}, {1, "x1"}, {9, "x9"}, {10, "x9+"}}) {
    SCOPED_TRACE(held);
    openGame(held);
    EXPECT_EQ(badge(), shows);
  }
}

// A count stored below zero reads as none: the tap opens the shop, and the purchase is one.
TEST_P(ItemStock, ACountBelowZeroIsNone) {
  openGame(-3);
  EXPECT_EQ(badge(), "+");
  use();
  ASSERT_TRUE(shown("buyItemPanel"));
  engine().click(engine().views().findChild(find("buyItemPanel"), "btnYes"));
  runFrames(2);
  EXPECT_EQ(stored(), 0);
  if (GetParam().code != 0) {
    EXPECT_EQ(board()->slots().current, GetParam().code);
  }
}

INSTANTIATE_TEST_SUITE_P(Items, ItemStock,
                         ::testing::Values(StockCase{"allfit", "nAllFit", "redplus1", "stock1",
                                                     101},
                                           StockCase{"bomb", "nBomb", "redplus2", "stock2", 102},
                                           StockCase{"shove", "nShove", "redplus3", "stock3", 103},
                                           StockCase{"undo", "nUndo", "redplus4", "stock4", 0}),
                         [](const auto& test) { return std::string(test.param.item); });

}  // namespace
}  // namespace gd
