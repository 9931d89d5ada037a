// The coin shop over the sandbox store: prices, purchases credited exactly once, restores.

#include <gtest/gtest.h>

#include <vector>

#include "economy/shop_settings.h"
#include "economy_fixture.h"
#include "profile/keys.h"

namespace gd::testing {
namespace {

using Answer = economy::SandboxPurchaseStore::Answer;

TEST_F(EconomyTest, PricesReadDashUntilTheStoreAnswersAndThePanelSaysItIsASandbox) {
  openGame();
  click("btnMoneyBuy");
  runFrames(3);
  // After three frames the store has not answered yet; half a second is enough for its answer.
  for (const auto& pack : economy::kCoinPacks) EXPECT_EQ(text(pack.priceLabel), "-");
  runSeconds(0.5);
  for (const auto& pack : economy::kCoinPacks) {
    EXPECT_EQ(text(pack.priceLabel), pack.sandboxPrice) << pack.product;
  }
  EXPECT_EQ(text("storeNotice"), "Sandbox store: no real money is charged");
}

TEST_F(EconomyTest, AFailedConnectionKeepsTheDashesAndSellsNothing) {
  openGame();
  // The failure is set before the shop opens, because opening the shop is what connects to the
  // store.
  store().failInitialise(true);
  openShop();
  buy("BuyMoney01");
  runSeconds(0.5);
  EXPECT_EQ(text("ShopDetails01"), "-");
  EXPECT_EQ(store().charges(), 0);
  EXPECT_EQ(coins(), 300);
}

// Real money is never spent on one tap: the pack's button asks first, and the question's
// Cancel, or the back key, spends nothing.
TEST_F(EconomyTest, APackAsksBeforeItBuys) {
  openGame();
  openShop();
  click("BuyMoney02");
  EXPECT_TRUE(shown("confirmBuy"));
  EXPECT_EQ(text("confirmText"), "Buy 5,000 coins for $1.99?");
  runSeconds(0.5);
  EXPECT_EQ(store().charges(), 0);
  click("btnCancelBuy");
  EXPECT_FALSE(shown("confirmBuy"));
  EXPECT_TRUE(shown("panelBuyCoins")) << "back in the shop";
  click("BuyMoney02");
  // The back key closes only the question; the shop under it stays open.
  pressBack();
  runFrames(1);
  EXPECT_FALSE(shown("confirmBuy"));
  EXPECT_TRUE(shown("panelBuyCoins"));
  click("btnConfirmBuy");
  runSeconds(0.5);
  EXPECT_EQ(store().charges(), 0) << "a Buy with no question open buys nothing";
  buy("BuyMoney02");
  runSeconds(0.5);
  EXPECT_EQ(store().charges(), 1);
  // 300 coins at the start and 5,000 from the pack; the cancelled attempts added nothing.
  EXPECT_EQ(coins(), 5'300);
}

TEST_F(EconomyTest, TheStoreSceneAsksToo) {
  // No game scene runs first here, so the starting coins are put straight into the store.
  seedString("coin", "300");
  open("store");
  runSeconds(0.5);
  click("BuyMoney01");
  EXPECT_TRUE(shown("confirmBuy"));
  EXPECT_EQ(text("confirmText"), "Buy 2,000 coins for $0.99?");
  click("btnConfirmBuy");
  runSeconds(0.5);
  EXPECT_EQ(store().charges(), 1);
  EXPECT_EQ(coins(), 2'300);
}

// One purchase: the answers queued in the sandbox store, the button tapped, the coins expected
// from a start of 300, and how many times the getcoin sound should play. The printer makes a
// failing case show its reason instead of raw bytes.
struct BuyCase {
  const char* why;
  friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.why; }
  std::vector<Answer> answers;
  const char* action;
  int64_t coinsAfter;
  long getcoin;
};

class BuyTest : public EconomyTest, public ::testing::WithParamInterface<BuyCase> {};

// The pack must be paid when the store answers, not when the button is tapped. The total is then
// checked in the profile, in the stored text and on the label, so that the three cannot drift
// apart.
TEST_P(BuyTest, APurchasePaysItsPackOnce) {
  const BuyCase& c = GetParam();
  openGame();
  openShop();
  for (Answer a : c.answers) store().queueAnswer(a);
  sounds();
  buy(c.action);
  runFrames(1);
  EXPECT_EQ(coins(), 300) << "nothing is paid before the store answers";
  runSeconds(0.5);
  EXPECT_EQ(coins(), c.coinsAfter);
  EXPECT_EQ(storedCoins(), std::to_string(c.coinsAfter));
  EXPECT_EQ(heard("getcoin"), c.getcoin);
  EXPECT_TRUE(store().owned().empty()) << "a credited receipt is consumed";
  EXPECT_EQ(text("moneyLabel"), std::to_string(c.coinsAfter));
}

// An empty answer list leaves the sandbox to its default, which is a success. The receipt reported
// twice must pay 2,000 once, giving 2,300 and one sound.
INSTANTIATE_TEST_SUITE_P(
    Answers, BuyTest,
    ::testing::Values(BuyCase{"success", {Answer::Success}, "BuyMoney03", 10'300, 1},
                      BuyCase{"each pack its own coins", {}, "BuyMoney04", 25'300, 1},
                      BuyCase{"failure", {Answer::Failure}, "BuyMoney02", 300, 0},
                      BuyCase{"reported twice", {Answer::Twice}, "BuyMoney01", 2'300, 1}));

// The total starts at the largest 64-bit value, so adding 25,000 would overflow. The credit has to
// stop at the top instead of wrapping to a negative total.
TEST_F(EconomyTest, CoinsAtTheTopStayThereAfterAPack) {
  openGame("9223372036854775807");
  openShop();
  buy("BuyMoney04");
  runSeconds(0.5);
  EXPECT_EQ(coins(), INT64_MAX);
  EXPECT_EQ(storedCoins(), "9223372036854775807");
}

TEST_F(EconomyTest, TwoQuickTapsChargeAndPayOnce) {
  openGame();
  openShop();
  buy("BuyMoney02");
  runFrames(1);
  // The first purchase is still waiting for its answer, so this one is dropped, not queued: the
  // charges stay at 1.
  buy("BuyMoney02");
  runSeconds(0.5);
  EXPECT_EQ(store().charges(), 1);
  EXPECT_EQ(coins(), 5'300);
  buy("BuyMoney02");  // once answered, the next purchase goes through
  runSeconds(0.5);
  EXPECT_EQ(store().charges(), 2);
  EXPECT_EQ(coins(), 10'300);
}

// Receipts the store already holds are paid on connecting, without a purchase: 300 + 2,000 +
// 25,000 = 27,300, with one sound for each receipt. The second connection must find nothing left
// to pay.
TEST_F(EconomyTest, OwnedPacksAreCreditedOnceAcrossConnections) {
  openGame();
  store().grantOwned("pf2kcoins");
  store().grantOwned("pf25kcoins");
  sounds();
  openShop();
  EXPECT_EQ(coins(), 27'300);
  EXPECT_EQ(heard("getcoin"), 2);
  open("level1");  // the shop connects again
  openShop();
  EXPECT_EQ(coins(), 27'300);
  EXPECT_EQ(storedCoins(), "27300");
}

TEST_F(EconomyTest, APurchaseWhoseAnswerWasLostPaysAtTheNextConnection) {
  // The store took the money, then the game died before it heard the answer.
  openGame();
  openShop();
  store().queueAnswer(Answer::Lost);
  buy("BuyMoney02");
  runSeconds(1);
  EXPECT_EQ(coins(), 300);
  open("level1");
  openShop();
  EXPECT_EQ(coins(), 5'300);
  // The coins come from the receipt of the first charge; connecting again must not charge anew.
  EXPECT_EQ(store().charges(), 1);
  EXPECT_TRUE(store().owned().empty());
}

TEST_F(EconomyTest, APurchaseWithNoAnswerIsGivenUpAndTheStoreAskedAgain) {
  openGame();
  openShop();
  store().queueAnswer(Answer::Lost);
  buy("BuyMoney02");
  runSeconds(1);
  buy("BuyMoney01");  // still waiting for the first answer
  runSeconds(1);
  EXPECT_EQ(store().charges(), 1);
  // Waiting the full timeout on top of the two seconds already gone makes sure the limit has
  // passed. The shop then gives up the purchase and finds its receipt with the store, without the
  // scene being opened again.
  runSeconds(economy::CoinShop::kPurchaseTimeoutSeconds);
  EXPECT_EQ(coins(), 5'300) << "the owned receipt of the lost answer pays";
  EXPECT_TRUE(store().owned().empty());
  // The earlier tap on this pack was dropped while the shop waited, so this is the second charge:
  // 5,300 + 2,000 = 7,300.
  buy("BuyMoney01");
  runSeconds(0.5);
  EXPECT_EQ(store().charges(), 2);
  EXPECT_EQ(coins(), 7'300);
}

TEST_F(EconomyTest, AReceiptCreditedBeforeItWasConsumedDoesNotPayAgain) {
  // The credit was stored, then the game died before it told the store.
  openGame();
  const std::string receipt = store().grantOwned("pf5kcoins");
  // The mark is kept per receipt and says that its coins are already in the stored total, here 300
  // + 5,000. It is written before the shop connects, which is when owned receipts are looked at.
  seedInt(keys::purchaseCredited(receipt), 1);
  seedString("coin", "5300");
  open("level1");
  openShop();
  EXPECT_EQ(coins(), 5'300);
  // A receipt that is already credited pays nothing but must still be consumed, or the store would
  // go on reporting it as owned.
  EXPECT_TRUE(store().owned().empty());
}

TEST_F(EconomyTest, TheStoreSceneBuildsOnTheStoredCoins) {
  // Before any game scene this run the profile holds no coins; a credit must not replace the
  // stored total.
  seedString("coin", "1234");
  open("store");
  runSeconds(0.5);
  EXPECT_EQ(text("money"), "1234");
  buy("BuyMoney02");
  runSeconds(0.5);
  // 1,234 + 5,000; a credit counted from an empty profile would have stored 5000.
  EXPECT_EQ(storedCoins(), "6234");
  EXPECT_EQ(text("storeNotice"), "Sandbox store: no real money is charged");
}

}  // namespace
}  // namespace gd::testing
