// Bought coins against a store that cannot save: a pack whose credit could not be made durable
// stays owned at the app store and pays exactly once when it is reported again; a copy of the
// game that cannot save at all sells nothing and says why.

#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "economy/economy_services.h"
#include "game/session.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "rel_support.h"
#include "shim_vfs.h"

namespace gd::reltest {
namespace {

constexpr const char* kVfs = "gd-purchase";

class PurchaseSave : public ::testing::Test {
 public:
  void SetUp() override { installShimVfs(kVfs, false); }
  void TearDown() override { setShimHook({}); }

  // The game scene with its coin shop open and connected.
  static void openShop(Driver& driver) {
    for (const char* line :
         {"set firstPlay int 1", "scene level1", "control btnMoneyBuy", "wait 0.5"}) {
      driver.handle(line);
    }
  }

  ScratchDir scratch{"purchase"};
  std::string path = scratch.file("prefs.sqlite3");
};

TEST_F(PurchaseSave, ACreditThatCannotBeSavedIsNotConsumedAndPaysOnce) {
  bool full = false;
  setShimHook([&full](const FileEvent& e) {
    return full && e.op == FileOp::Write ? SQLITE_FULL : SQLITE_OK;
  });
  {
    GameSession session(shimSession(path, kVfs));
    Driver driver(session);
    auto& store = economy::services(session.engine())->sandboxStore;
    openShop(driver);
    const int64_t before = session.engine().services().get<GameData>().cCoin;

    full = true;
    driver.handle("control BuyMoney02");
    driver.handle("control btnConfirmBuy");
    driver.handle("wait 0.5");
    EXPECT_EQ(store.owned().size(), 1u) << "consumed although nothing was saved";
    EXPECT_NE(session.notice().find("Your coins are not saved yet"), std::string::npos)
        << session.notice();

    full = false;
    driver.handle("wait 1.1");  // saving works again: coins and receipt key are stored
    openShop(driver);           // the next connection reports the receipt again
    EXPECT_TRUE(store.owned().empty());
    EXPECT_EQ(session.engine().services().get<GameData>().cCoin, before + 5'000)
        << "paid once, not twice";
    driver.handle("quit");
  }
  Log log;
  log.setEcho(false);
  PrefOpenResult back = openPrefStore(path, log, {});
  EXPECT_EQ(back.store->GetString("coin"), "5300");
}

TEST_F(PurchaseSave, ACopyThatCannotSaveSellsNothingAndSaysWhy) {
  Log log;
  log.setEcho(false);
  PrefOpenResult first = openPrefStore(path, log, {});
  ASSERT_TRUE(first.store->persistent());

  GameSession session(shimSession(path, kVfs));
  Driver driver(session);
  auto& store = economy::services(session.engine())->sandboxStore;
  store.grantOwned("pf2kcoins");
  openShop(driver);
  driver.handle("control BuyMoney01");
  driver.handle("control btnConfirmBuy");
  driver.handle("wait 0.5");
  EXPECT_EQ(store.charges(), 0);
  EXPECT_EQ(store.owned().size(), 1u) << "an owned pack waits for a copy that can keep it";
  EXPECT_EQ(session.engine().services().get<GameData>().cCoin, 300);
  const ViewId notice = session.engine().find("storeNotice");
  ASSERT_TRUE(notice);
  std::string text;
  for (ViewId id : session.engine().views().subtree(notice)) {
    if (session.engine().get(id)->label.present) text = session.engine().get(id)->label.text;
  }
  EXPECT_NE(text.find("No purchases in this copy"), std::string::npos) << text;
}

}  // namespace
}  // namespace gd::reltest
