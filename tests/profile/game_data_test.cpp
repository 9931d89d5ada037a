/*
 * Checks how the player's profile, GameData, keeps its values in memory in step with a PrefStore,
 * and what it falls back on when the store has nothing usable. Tests built on the fixture share
 * one log, one store, one profile and one round, so a value can be planted in the store, read
 * through the profile's load methods, changed by its add and record methods and looked up again by
 * key. Coins, scores and counters are stored as decimal text, while settings, stars and level
 * records are stored as ints. Parameterised suites run the same steps over tables of cases.
 */
#include "profile/game_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/history.h"
#include "profile/keys.h"
#include "profile/round.h"

namespace gd {
namespace {

// Gives each test a fresh, empty store and a profile already bound to a round, so that anything
// later found in the store was put there by the test or by the profile.
class GameDataTest : public ::testing::Test {
 protected:
  GameDataTest() {
    // Turning the echo off does not stop lines from being collected: logged() still finds them in
    // pending().
    log.setEcho(false);
    // This runs in the constructor's body because `game` is declared last and is constructed only
    // once the member initialisers are done.
    gd.beginRound(game);
  }
  Round& round() { return game; }
  // Looks for `part` as a substring, so a test can name just the key or phrase it cares about and
  // not the whole wording of a line.
  bool logged(std::string_view part) const {
    for (const auto& line : log.pending()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The declaration order matters: members are constructed from top to bottom, the store needs the
  // log and the profile takes the store's address.
  Log log;
  PrefStore store{log};
  GameData gd{&store};
  Round game;
};

// Coins change only through the profile, which stores every new total at once.
TEST_F(GameDataTest, CoinsChangeThroughTheProfileAndAreStoredAtOnce) {
  // A direct assignment changes memory alone; the text under "coin" appears only with addCoins,
  // here as 80 - 75 = 5 and then 5 + 400 = 405.
  gd.cCoin = 80;
  gd.addCoins(-75);
  EXPECT_EQ(gd.cCoin, 5);
  EXPECT_EQ(store.GetString("coin"), "5");
  gd.addCoins(400);
  EXPECT_EQ(store.GetString("coin"), "405");
  // One below the largest value, so adding 10 would overflow a signed 64-bit integer if the sum
  // were not clamped.
  gd.cCoin = INT64_MAX - 1;
  gd.addCoins(10);
  EXPECT_EQ(gd.cCoin, INT64_MAX) << "stops at the top";
  // The score set here reaches the store through saveScoreAndCoins, which writes both totals as
  // text.
  gd.cScore = 1200;
  gd.saveScoreAndCoins();
  EXPECT_EQ(store.GetString("score"), "1200");
  EXPECT_EQ(store.GetString("coin"), std::to_string(INT64_MAX));
}

// The counters' number counts up from the old total to the new one, eased, and shows the true
// total at once when the coins change in any other way.
struct CountCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and made of
  // letters and digits.
  const char* name;
  int64_t from, to;  // the count-up from `from` to `to`, over 1 s from time 1
  int64_t change;    // a later change of the coins, 0 for none
  // The moment to ask about, in seconds on the same clock as the start time 1: 1.5 is half way
  // through the count.
  double at;
  int64_t shown;
};

class CoinCount : public GameDataTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CoinCount, ShowsTheCountOrTheTrueTotal) {
  const CountCase& c = GetParam();
  // The true total is in place before the count begins; countCoinsUp is given just the old number,
  // the start time and the duration.
  gd.cCoin = c.to;
  gd.countCoinsUp(c.from, 1, 1);
  // Comes after the count has started, so that it must cancel the count and not merely move its
  // target.
  if (c.change != 0) gd.addCoins(c.change);
  EXPECT_EQ(gd.coinsOnShow(c.at), c.shown);
  EXPECT_EQ(gd.cCoin, c.to + c.change) << "only the number on show counts";
}

// Half way gives 300 + 400 / 2 = 500. A quarter of the way, a straight line would show 400, but
// the eased count has covered about 0.156 of the 400 and shows 363. Spending 100 meanwhile shows
// 700 - 100 = 600 at once. Near INT64_MAX a double cannot tell neighbouring integers apart, so the
// last case holds only if the easing is applied to the difference of 400 and not to the totals
// themselves.
INSTANTIATE_TEST_SUITE_P(Profile, CoinCount,
                         ::testing::Values(CountCase{"beforeItStarts", 300, 700, 0, 0.5, 300},
                                           CountCase{"halfWay", 300, 700, 0, 1.5, 500},
                                           CountCase{"easedAtTheStart", 300, 700, 0, 1.25, 363},
                                           CountCase{"atTheEnd", 300, 700, 0, 2, 700},
                                           CountCase{"spentMeanwhile", 300, 700, -100, 1.5, 600},
                                           CountCase{"nothingToCount", 700, 700, 0, 1.5, 700},
                                           CountCase{"atTheTop", INT64_MAX - 400, INT64_MAX, 0, 1.5,
                                                     INT64_MAX - 200}),
                         [](const auto& p) { return std::string(p.param.name); });

struct BestCase {
  std::string name;
  const char* stored;  // "bestScore" before; nullptr when absent
  // May lag behind the stored best, which is the value that decides: 0 in memory against "5000" in
  // the store must not let 3001 through.
  int64_t inMemory;
  int64_t total;
  bool recorded;
  const char* after;  // "bestScore" afterwards
};

class RecordBestScore : public GameDataTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(RecordBestScore, KeepsTheBetterOfTheTotalAndTheStoredBest) {
  const BestCase& c = GetParam();
  if (c.stored) store.SetString("bestScore", c.stored);
  gd.bestScore = c.inMemory;
  EXPECT_EQ(gd.recordBestScore(c.total), c.recorded);
  // The default "-" cannot be mistaken for a score, so a missing key would show up as a failure.
  EXPECT_EQ(store.GetString("bestScore", "-"), c.after);
  // A refused total still brings memory up to date: with 5000 stored and 0 in memory, offering
  // 3001 leaves bestScore at 5000.
  EXPECT_EQ(std::to_string(gd.bestScore), c.recorded ? std::to_string(c.total) : c.after);
}

// A tie counts as recorded: 3001 against 3001 returns true, though the stored text stays the same.
INSTANTIATE_TEST_SUITE_P(Profile, RecordBestScore,
                         ::testing::Values(BestCase{.name = "AFirstGame",
                                                    .stored = nullptr,
                                                    .inMemory = 0,
                                                    .total = 900,
                                                    .recorded = true,
                                                    .after = "900"},
                                           BestCase{.name = "EqualReplaces",
                                                    .stored = "3001",
                                                    .inMemory = 3001,
                                                    .total = 3001,
                                                    .recorded = true,
                                                    .after = "3001"},
                                           BestCase{.name = "BelowTheStoredBestIsKeptOut",
                                                    .stored = "5000",
                                                    .inMemory = 0,
                                                    .total = 3001,
                                                    .recorded = false,
                                                    .after = "5000"}),
                         [](const auto& p) { return p.param.name; });

TEST_F(GameDataTest, AWonLevelMovesOnAndKeepsTheBetterRecords) {
  // One slot for each of the 20 levels, since recordLevel also updates the stars held in memory.
  gd.lvStar.assign(20, 0);
  // An earlier level's score, there to prove that the best score is a sum: 70 + 50 = 120 once
  // level 3 is recorded.
  store.SetInt("levelScore_2", 70);
  gd.recordLevel(3, 50, 2);
  EXPECT_EQ(gd.levelPassed, 4);
  EXPECT_EQ(store.GetInt("levelPassed", 0), 4);
  EXPECT_EQ(store.GetInt("levelScore_3", 0), 50);
  EXPECT_EQ(store.GetInt("levelStar_3", 0), 2);
  EXPECT_EQ(gd.lvStar[3], 2);
  EXPECT_EQ(gd.bestScore, 120) << "the sum of the stored level scores";
  gd.recordLevel(3, 40, 1);  // a worse run keeps the records
  EXPECT_EQ(store.GetInt("levelScore_3", 0), 50);
  EXPECT_EQ(store.GetInt("levelStar_3", 0), 2);
  // Levels count from 0, so 19 is the last of the 20 and has no following level to open;
  // levelPassed stays at 4, where winning level 3 had put it.
  gd.recordLevel(19, 10, 3);  // the last level leads back to the first: nothing passed moves
  EXPECT_EQ(gd.levelPassed, 4);
}

TEST_F(GameDataTest, FreshProfileStartsWith300CoinsAndDefaults) {
  // The two loads cover different values: resetData reads the best tile, the map type and the
  // counters, loadForGameScene the coins, the score and the items.
  gd.resetData();
  gd.loadForGameScene();
  EXPECT_EQ(gd.cCoin, 300);
  EXPECT_EQ(gd.cScore, 0);
  EXPECT_EQ(gd.bestJew, 4);
  EXPECT_EQ(gd.mapType, 2);
  EXPECT_EQ(GameData::totalLevel, 20);
  EXPECT_FALSE(round().isTutorial);
  EXPECT_TRUE(store.entries().empty());  // loading writes nothing
}

struct JewCase {
  int32_t type;
  int64_t counted;         // the counter of `type` afterwards (0 when it has none)
  int32_t bestJew;         // afterwards, starting from 4
  // Differs from "was raised": code 4 equals the starting best and is still written, while code 3
  // is below it and is not.
  bool storesBestJew;      // whether "bestjew" was written
  const char* counterKey;  // the key written for the counter, or nullptr
};

class AddJewNo : public GameDataTest, public ::testing::WithParamInterface<JewCase> {};

TEST_P(AddJewNo, CountsTheCodeAndRaisesTheBestTile) {
  const JewCase& c = GetParam();
  // Sets the best tile to its default of 4, the starting point that the table's cases assume.
  gd.resetData();
  gd.addJewNo(c.type);
  EXPECT_EQ(gd.nj(c.type), c.counted);
  EXPECT_EQ(gd.bestJew, c.bestJew);
  // The default -1 stands for a key that was never written.
  EXPECT_EQ(store.GetInt("bestjew", -1), c.storesBestJew ? c.bestJew : -1);
  if (c.counterKey) {
    EXPECT_EQ(store.GetString(c.counterKey), "1");
    // Counting the entries shows that no other key was touched: one for the counter, and one more
    // when the best tile was stored.
    EXPECT_EQ(store.entries().size(), c.storesBestJew ? 2u : 1u);
  } else {
    EXPECT_EQ(store.entries().size(), c.storesBestJew ? 1u : 0u);
  }
}

// Having a counter and raising the best tile are separate matters: 12 raises the best without a
// counter, 200 and 202 are counted without raising it although they are greater than 4, and 101
// and 1001 do neither.
INSTANTIATE_TEST_SUITE_P(
    Codes, AddJewNo,
    ::testing::Values(JewCase{3, 1, 4, false, "nj3"}, JewCase{4, 1, 4, true, "nj4"},
                      JewCase{7, 1, 7, true, "nj7"}, JewCase{10, 1, 10, true, "nj10"},
                      JewCase{12, 0, 12, true, nullptr}, JewCase{200, 1, 4, false, "nj200"},
                      JewCase{202, 1, 4, false, "nj202"}, JewCase{101, 0, 4, false, nullptr},
                      JewCase{1001, 0, 4, false, nullptr}));

TEST_F(GameDataTest, EveryCounterHasItsOwnField) {
  for (int32_t code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200, 201, 202}) {
    // Neighbouring codes get different counts, so a swapped pair of fields would show: 6 is added
    // 7 times, 7 once, and 200, 201 and 202 get 5, 6 and 7.
    for (int32_t n = 0; n < code % 7 + 1; ++n) gd.addJewNo(code);
  }
  // Must stay in the same order as the codes in the loop below, which walks both with one index.
  const int64_t fields[] = {gd.nj1, gd.nj2, gd.nj3,  gd.nj4,   gd.nj5,   gd.nj6,  gd.nj7,
                            gd.nj8, gd.nj9, gd.nj10, gd.nj200, gd.nj201, gd.nj202};
  int i = 0;
  for (int32_t code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200, 201, 202}) {
    EXPECT_EQ(fields[i++], code % 7 + 1) << code;
    EXPECT_EQ(store.GetString(keys::nj(code)), std::to_string(code % 7 + 1)) << code;
  }
}

TEST_F(GameDataTest, TutorialStopsTileCountsButNotSteps) {
  // The flag is set after beginRound and still takes effect, so the profile consults the round
  // itself and not a copy made at the start.
  round().isTutorial = true;
  gd.addJewNo(7);
  EXPECT_EQ(gd.nj7, 0);
  EXPECT_EQ(gd.bestJew, 4);
  EXPECT_TRUE(store.entries().empty());
  gd.addStep();
  gd.addItemUse();
  gd.addKill(1001, 1);
  EXPECT_EQ(store.GetString("gameStep"), "1");
  EXPECT_EQ(store.GetString("itemUsed"), "1");
  EXPECT_EQ(store.GetString("monsterkilled_1001_2"), "1");
}

TEST_F(GameDataTest, KillsAddUpOnlyForTheMonster) {
  gd.addKill(1001, 3);
  gd.addKill(1001, 3);
  EXPECT_EQ(store.GetString("monsterkilled_1001_2"), "6");
  gd.addKill(200, 5);
  gd.addKill(7, 1);
  // Still the single key from the first two calls: codes 200 and 7 add nothing to the store.
  EXPECT_EQ(store.entries().size(), 1u);
  // The map type is the last part of the key, so kills on another map start their own total at 1
  // and leave the 6 alone.
  gd.mapType = 3;
  gd.addKill(1001, 1);
  EXPECT_EQ(store.GetString("monsterkilled_1001_3"), "1");
}

TEST_F(GameDataTest, ClearGameWipesTheSavedGameOnly) {
  // Some of these begin like a wiped key, such as "score0K" beside "score", so clearing has to
  // match whole keys and not prefixes.
  const std::vector<std::string> survivors = {
      "coin",    "bestScore", "bestjew", "monsterkilled_1001_2",
      "score0K", "RANK03",    "LOG",     "mapType"};
  for (const auto& key : survivors) store.SetString(key, "5");
  const std::vector<std::string> wiped = {"nj200",    "nj201",  "nj202",  "gameStep",
                                          "itemUsed", "score",  "jewMap", "cjew",
                                          "cpreview", "ready1", "ready2"};
  for (const auto& key : wiped) store.SetString(key, "5");
  for (int i = 1; i <= 10; ++i) store.SetString(keys::nj(i), "8");
  gd.nj3 = 8;
  gd.gameStep = 4;

  gd.clearGame();
  for (const auto& key : survivors) EXPECT_EQ(store.GetString(key), "5") << key;
  for (const auto& key : wiped) EXPECT_FALSE(store.HasKey(key)) << key;
  // Unlike nj200 to nj202, whose keys are removed, the counters 1 to 10 are left in the store as
  // the text "0".
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(store.GetString(keys::nj(i)), "0") << i;
  EXPECT_TRUE(logged("clearing..."));
  // The counters in memory stay until the next game's resetData reads the zeros back.
  EXPECT_EQ(gd.nj3, 8);
  EXPECT_EQ(gd.gameStep, 4);
  gd.resetData();
  EXPECT_EQ(gd.nj3, 0);
  EXPECT_EQ(gd.gameStep, 0);
}

// The record of an ended game counts its relics 3 as crowns built, its relics 1 as monsters
// trapped.
TEST_F(GameDataTest, AnEndedGamesRecordCountsItsCrownsAndTrappedMonsters) {
  // Code 202 comes twice and code 200 three times, giving 2 crowns and 3 trapped; the single 201
  // must appear in neither number.
  for (int32_t code : {202, 200, 202, 201, 200, 200}) gd.addJewNo(code);
  // Marks the round as lost before clearGame, which then adds the game's record to the history in
  // the store.
  round().isFail = true;
  gd.clearGame();
  const std::vector<GameRecord> list = readHistory(store);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().crowns, 2);
  EXPECT_EQ(list.front().trapped, 3);
}

TEST_F(GameDataTest, ResetDataReadsTheCounters) {
  store.SetInt("bestjew", 9);
  store.SetInt("mapType", 1);
  // Too large for 32 bits, so it shows that the counter keeps its full width from the stored text
  // to the field.
  store.SetString("nj5", "9000000000");
  store.SetString("nj201", "2");
  store.SetString("gameStep", "17");
  store.SetString("itemUsed", "3");
  gd.resetData();
  EXPECT_EQ(gd.bestJew, 9);
  EXPECT_EQ(gd.mapType, 1);
  EXPECT_EQ(gd.nj5, 9000000000);
  EXPECT_EQ(gd.nj201, 2);
  EXPECT_EQ(gd.gameStep, 17);
  EXPECT_EQ(gd.itemUsed, 3);
}

TEST_F(GameDataTest, StartupLoadRaisesBestScoreToAStoredScore) {
  store.SetString("bestScore", "500");
  store.SetString("score", "8000000000");
  store.SetInt("levelPassed", 6);
  store.SetInt("sound", 1);
  store.SetInt("levelStar_0", 3);
  store.SetInt("levelStar_19", 2);
  store.SetInt("levelStar_20", 1);  // beyond the last level
  gd.loadAtStartup();
  EXPECT_EQ(gd.bestScore, 8000000000);
  EXPECT_EQ(gd.cScore, 8000000000);
  EXPECT_EQ(gd.levelPassed, 6);
  EXPECT_EQ(gd.cLevel, 6);
  EXPECT_EQ(gd.isSoundOn, 1);
  EXPECT_EQ(gd.isSfxOn, 0);
  ASSERT_EQ(gd.lvStar.size(), 20u);
  EXPECT_EQ(gd.lvStar[0], 3);
  EXPECT_EQ(gd.lvStar[19], 2);
  EXPECT_EQ(gd.lvStar[1], 0);

  // The raised best was held in memory alone: with the stored score down to 10, a second load goes
  // back to the stored 500. The star list must be rebuilt and not appended to, or it would grow to
  // 40.
  store.SetString("score", "10");
  gd.loadAtStartup();
  EXPECT_EQ(gd.bestScore, 500);
  EXPECT_EQ(gd.lvStar.size(), 20u);
}

TEST_F(GameDataTest, GameSceneLoadReadsCoinsScoreAndItems) {
  store.SetString("coin", "12345678901");
  store.SetString("score", "77");
  store.SetInt("nAllFit", 1);
  store.SetInt("nShove", 1);
  gd.loadForGameScene();
  EXPECT_EQ(gd.cCoin, 12345678901);
  EXPECT_EQ(gd.cScore, 77);
  EXPECT_EQ(gd.nAllFit, 1);
  EXPECT_EQ(gd.nBomb, 0);
  EXPECT_EQ(gd.nShove, 1);
}

struct BadText {
  const char* text;
};

class UnparsableDecimal : public GameDataTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(UnparsableDecimal, FallsBackToTheKeysDefaultWithALogLine) {
  for (const char* key : {"coin", "score", "nj3", "gameStep"})
    store.SetString(key, GetParam().text);
  // Both loads are needed: the first reads "coin" and "score", the second "nj3" and "gameStep".
  gd.loadForGameScene();
  gd.resetData();
  EXPECT_EQ(gd.cCoin, 300);
  EXPECT_EQ(gd.cScore, 0);
  EXPECT_EQ(gd.nj3, 0);
  EXPECT_EQ(gd.gameStep, 0);
  EXPECT_TRUE(logged("\"coin\""));
  EXPECT_TRUE(logged("\"nj3\""));
}

// The text must be a number from its first character to its last, so "12x" does not pass as 12 and
// the leading space is refused too. The last text has 20 digits, more than 64 bits can hold, and
// gives the default instead of the nearest limit.
INSTANTIATE_TEST_SUITE_P(Texts, UnparsableDecimal,
                         ::testing::Values(BadText{""}, BadText{"abc"}, BadText{"12x"},
                                           BadText{" 12"}, BadText{"1,000"},
                                           BadText{"99999999999999999999"}));

TEST_F(GameDataTest, WrongKindFallsBackToTheDefault) {
  // Coins are read as text, so a value stored as an int is not converted: the result is the
  // default 300 and a log line, not 5000.
  store.SetInt("coin", 5000);
  gd.loadForGameScene();
  EXPECT_EQ(gd.cCoin, 300);
  EXPECT_TRUE(logged("\"coin\""));
}

TEST_F(GameDataTest, CountersStopAtTheTopInsteadOfWrapping) {
  // Each total starts at the largest signed 64-bit value, where even adding 1 would overflow.
  store.SetString("nj1", "9223372036854775807");
  store.SetString("gameStep", "9223372036854775807");
  store.SetString("monsterkilled_1001_2", "9223372036854775807");
  gd.resetData();
  gd.addJewNo(1);
  gd.addStep();
  gd.addKill(1001, 5);
  EXPECT_EQ(store.GetString("nj1"), "9223372036854775807");
  EXPECT_EQ(store.GetString("gameStep"), "9223372036854775807");
  EXPECT_EQ(store.GetString("monsterkilled_1001_2"), "9223372036854775807");
}

TEST_F(GameDataTest, SnapshotNamesEveryField) {
  gd.nj202 = 4;
  gd.cCoin = 310;
  const nlohmann::json j = gd.toJson();
  for (const char* name :
       {"cCoin",  "cScore",   "bestScore", "bestJew", "mapType",     "nAllFit", "nBomb",
        "nShove", "gameStep", "itemUsed",  "nj1",     "nj2",         "nj3",     "nj4",
        "nj5",    "nj6",      "nj7",       "nj8",     "nj9",         "nj10",    "nj200",
        "nj201",  "nj202",    "isSoundOn", "isSfxOn", "levelPassed", "cLevel"}) {
    EXPECT_TRUE(j.contains(name)) << name;
  }
  EXPECT_EQ(j["nj202"], 4);
  EXPECT_EQ(j["cCoin"], 310);
  // The round has its own snapshot, separate from the profile's, so its fields are checked on
  // `game`.
  game.cBuyItem = "bomb";
  const nlohmann::json r = game.toJson();
  for (const char* name : {"questLevel", "isTutorial", "isWin", "isFail", "isLock", "cBuyItem"}) {
    EXPECT_TRUE(r.contains(name)) << name;
  }
  EXPECT_EQ(r["isWin"], false);
  EXPECT_EQ(r["cBuyItem"], "bomb");
}

// Uses neither the fixture nor a round: counting goes on in memory, loading yields the defaults,
// and loadForGameScene leaves the counter at 1.
TEST(GameDataUnbound, WorksWithoutAStore) {
  GameData gd;
  gd.addJewNo(5);
  gd.loadForGameScene();
  EXPECT_EQ(gd.nj5, 1);
  EXPECT_EQ(gd.cCoin, 300);
}

// A quest's counters live under its own keys; a round that ends after the next began (a scene
// reloaded) leaves the next one in place, and without a round the counters are the endless game's.
TEST_F(GameDataTest, CountersFollowTheRoundInProgress) {
  Round quest{.questLevel = 7};
  gd.beginRound(quest);
  // `game` is no longer the round in progress, so ending it must not unbind the quest; otherwise
  // the next step would go to the plain "gameStep" key.
  gd.endRound(game);
  gd.addStep();
  EXPECT_EQ(store.GetString("quest7_gameStep"), "1");
  EXPECT_FALSE(store.HasKey("gameStep"));
  gd.endRound(quest);
  EXPECT_EQ(gd.round(), nullptr);
  gd.addStep();
  // The store had no such key until now, yet the text is "2": the step counter in memory runs on
  // from the quest's 1, because neither beginRound nor endRound resets it.
  EXPECT_EQ(store.GetString("gameStep"), "2");
}

TEST(GameDataKeys, ComposedKeys) {
  EXPECT_EQ(keys::nj(10), "nj10");
  EXPECT_EQ(keys::monsterKilled(1001, 2), "monsterkilled_1001_2");
  EXPECT_EQ(keys::levelScore(3), "levelScore_3");
  EXPECT_EQ(keys::levelStar(19), "levelStar_19");
  // Ranks are padded to two digits, unlike the level and counter keys, which use the number as it
  // is.
  EXPECT_EQ(keys::rank(0), "RANK00");
  EXPECT_EQ(keys::rank(11), "RANK11");
}

}  // namespace
}  // namespace gd
