// The history of finished games: appended oldest first, the last 100 kept; a list that cannot
// be read shows as empty and is kept aside, never written over unseen.
#include "profile/history.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/pref_store.h"

namespace gd {
namespace {

class History : public ::testing::Test {
 protected:
  History() { log.setEcho(false); }
  static GameRecord record(int64_t score) {
    GameRecord r;
    r.time = "2027-01-02T20:30:00Z";
    r.mode = "endless";
    r.result = "over";
    r.seed = "77";
    r.score = score;
    r.bestTile = 6;
    r.placements = 120;
    r.trapped = 2;
    r.moves = "AAB_";
    r.crowns = 1;
    return r;
  }
  Log log;
  PrefStore store{log};
};

TEST_F(History, KeepsTheLastHundredOldestFirst) {
  for (int64_t i = 1; i <= 105; ++i) appendToHistory(store, record(i));
  const std::vector<GameRecord> list = readHistory(store);
  ASSERT_EQ(list.size(), kHistoryLength);
  EXPECT_EQ(list.front().score, 6);
  EXPECT_EQ(list.back(), record(105));
}

TEST_F(History, AListThatCannotBeReadIsKeptAside) {
  for (const std::string damaged : {"{not json", "[1, 2]", R"([{"time": "x"}])", "{}"}) {
    SCOPED_TRACE(damaged);
    store.SetString("history", damaged);
    EXPECT_TRUE(readHistory(store).empty());
    appendToHistory(store, record(9));
    EXPECT_EQ(store.GetString("historyDamaged"), damaged);
    ASSERT_EQ(readHistory(store).size(), 1u);
    EXPECT_EQ(readHistory(store).front(), record(9));
  }
}

// A record written before the game kept its crowns still reads, with none.
TEST_F(History, ARecordWithoutLaterFieldsReadsWithTheirDefaults) {
  nlohmann::json old = toJson(record(4));
  old.erase("crowns");
  store.SetString("history", nlohmann::json::array({old}).dump());
  const std::vector<GameRecord> list = readHistory(store);
  ASSERT_EQ(list.size(), 1u);
  GameRecord expected = record(4);
  expected.crowns = 0;
  EXPECT_EQ(list.front(), expected);
}

}  // namespace
}  // namespace gd
