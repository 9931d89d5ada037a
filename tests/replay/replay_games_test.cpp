// Every finished game replays from its record to the same end: random games of the endless
// game and of the quests, played by the board's automatic player, each replayed in a new
// session from its code alone. A replay never touches the player's store, steps back to exactly
// where a turn began, and a code that is not one is refused with a word.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "game/session.h"
#include "profile/keys.h"

namespace gd {
namespace {

using nlohmann::json;

class Driven {
 public:
  explicit Driven(uint64_t seed) : session_(options(seed)), driver_(session_) {}
  json ask(const std::string& line) {
    const json answer = json::parse(driver_.handle(line));
    EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
    return answer;
  }
  json tryAsk(const std::string& line) { return json::parse(driver_.handle(line)); }
  // A player past the first game and every rank: nothing stands over the board.
  void veteran() {
    ask("set firstPlay int 1");
    for (std::string_view flag : keys::kScoreMilestones) ask("set " + std::string(flag) + " int 1");
    ask("set " + std::string(keys::kScoreCS) + " int 1");
  }
  json history() { return ask("history")["history"]; }
  json prefs() { return ask("prefs")["prefs"]; }

 private:
  static SessionOptions options(uint64_t seed) {
    SessionOptions o;
    o.prefsPath = "";
    o.seed = seed;
    o.scene = "MainMenu";
    o.echoLog = false;
    return o;
  }
  GameSession session_;
  Driver driver_;
};

// Plays `count` games opened by the driver's command `open` ("scene level1", "daily DATE") with
// the automatic player; their records. A quest out of moves buys more now and then
// (`buyMoves`), then gives up.
json playGames(const std::string& open, int count, uint64_t seed, bool buyMoves = false) {
  Driven game(seed);
  game.veteran();
  for (int played = 0; played < count;) {
    game.ask(open);
    game.ask("auto on");
    // An endless game starts over by itself after its end; a quest waits on its panel.
    const bool quest = open.starts_with("scene level") && open != "scene level1";
    for (int i = 0; i < 60 && static_cast<int>(game.history().size()) <= played; ++i) {
      game.ask("wait 5");
      if (!quest) continue;
      // The panel's controls answer only while it is up.
      if (buyMoves) game.tryAsk("control btnMoreMoves");
      game.tryAsk("control btnLevel");
    }
    game.tryAsk("auto off");  // a finished daily has left its board
    const int now = static_cast<int>(game.history().size());
    EXPECT_GT(now, played) << "a game of " << open << " ended";
    if (now <= played) break;
    played = now;
  }
  return game.history();
}

void expectEachReplaysToItsRecord(const json& records) {
  for (const json& record : records) {
    SCOPED_TRACE(record["mode"].get<std::string>() + " " +
                 std::to_string(record["level"].get<int>()) + ", seed " +
                 record["seed"].get<std::string>());
    Driven viewer(99);
    viewer.ask("replay " + record["code"].get<std::string>());
    const json end = viewer.ask("replayend");
    EXPECT_EQ(end["replayMatches"], true) << end["replay"].dump();
    EXPECT_EQ(end["replayTurn"], record["placements"]);
  }
}

// Fifty games of each mode (fifty dates of the daily board), in five shards of ten that run
// side by side.
class FiftyGames : public ::testing::TestWithParam<int> {};

TEST_P(FiftyGames, EndlessGamesReplayToTheirRecords) {
  const json records = playGames("scene level1", 10, 501 + GetParam());
  ASSERT_GE(records.size(), 10u);
  expectEachReplaysToItsRecord(records);
}

TEST_P(FiftyGames, QuestGamesReplayToTheirRecords) {
  json records = json::array();
  for (int i = GetParam() * 10; i < GetParam() * 10 + 10; ++i) {
    const int level = 2 + i % 19;
    for (const json& r : playGames("scene level" + std::to_string(level), 1, 700 + i, i % 3 == 0))
      records.push_back(r);
  }
  ASSERT_GE(records.size(), 10u);
  expectEachReplaysToItsRecord(records);
}

TEST_P(FiftyGames, DailyBoardsReplayToTheirRecords) {
  json records = json::array();
  for (int i = GetParam() * 10; i < GetParam() * 10 + 10; ++i) {
    // Fifty dates: 1 to 25 March and April.
    const int day = 1 + i % 25;
    const std::string date =
        "2027-0" + std::to_string(3 + i / 25) + "-" + (day < 10 ? "0" : "") + std::to_string(day);
    for (const json& r : playGames("daily " + date, 1, 900 + i)) records.push_back(r);
  }
  ASSERT_GE(records.size(), 10u);
  for (const json& r : records) EXPECT_EQ(r["mode"], "daily");
  expectEachReplaysToItsRecord(records);
}

INSTANTIATE_TEST_SUITE_P(Shards, FiftyGames, ::testing::Range(0, 5));

TEST(ReplayGames, AReplayWritesNothingOfThePlayers) {
  const json records = playGames("scene level1", 1, 11);
  ASSERT_FALSE(records.empty());
  Driven player(12);
  player.veteran();
  player.ask("scene level1");
  player.ask("cell 2 2");
  player.ask("cell 2 2");
  player.ask("frames 30");
  const json before = player.prefs();
  player.ask("replay " + records[0]["code"].get<std::string>());
  player.ask("replayend");
  player.ask("control replayClose");
  player.ask("frames 5");
  EXPECT_EQ(player.prefs(), before);
  EXPECT_EQ(player.ask("state")["scene"], "level1") << "Close goes back where the replay began";
}

TEST(ReplayGames, AStepBackReturnsToWhereTheTurnBegan) {
  const json records = playGames("scene level1", 1, 21);
  ASSERT_FALSE(records.empty());
  ASSERT_GE(records[0]["placements"].get<int>(), 8);
  Driven viewer(22);
  viewer.ask("replay " + records[0]["code"].get<std::string>());
  viewer.ask("control replayPlay");  // pause: the steps alone move it
  for (int i = 0; i < 5; ++i) viewer.ask("replaystep");
  const json fifth = viewer.ask("state");
  EXPECT_EQ(fifth["replayTurn"], 5);
  viewer.ask("replaystep");
  viewer.ask("control replayPrev");
  viewer.ask("frames 30");
  const json back = viewer.ask("state");
  EXPECT_EQ(back["replayTurn"], 5);
  EXPECT_EQ(back["board"], fifth["board"]);
  EXPECT_EQ(back["slots"], fifth["slots"]);
  EXPECT_EQ(back["profile"]["cScore"], fifth["profile"]["cScore"]);
  EXPECT_EQ(back["profile"]["rngDraws"], fifth["profile"]["rngDraws"]);
  EXPECT_EQ(viewer.ask("replayend")["replayMatches"], true) << "and plays on to the same end";
}

// A game in progress that kept no start (the board the first game's script leaves, a save of an
// older version) replays from where its moves began: the stored game at its first move.
TEST(ReplayGames, AGameTakenUpMidwayReplaysFromWhereItsMovesBegan) {
  Driven player(41);
  player.veteran();
  for (const char* line :
       {"set jewMap str 1_2_3_4_5_6_2_3_4_5_6_7_3_4_5_6_7_8_4_5_6_7_8_9_5_6_7_0_0_0_0_0_0_0_0_0_",
        "set cjew int 2", "set cpreview int 1", "set score str 2400", "scene level1", "auto on",
        "wait 30", "auto off"})
    player.ask(line);
  const json records = player.history();
  ASSERT_FALSE(records.empty());
  EXPECT_NE(records[0]["start"], "fresh");
  EXPECT_NE(records[0]["code"].get<std::string>().find("."), std::string::npos);
  expectEachReplaysToItsRecord(records);
}

TEST(ReplayGames, ACodeThatIsNotOneIsRefusedWithAWord) {
  Driven viewer(31);
  viewer.ask("frames 2");
  for (const char* code : {"nonsense", "1.e.1.0.0.00000000..AA.00000000", "9.e.1"}) {
    SCOPED_TRACE(code);
    const json answer = viewer.tryAsk(std::string("replay ") + code);
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_FALSE(answer.value("error", "").empty());
    EXPECT_EQ(viewer.ask("state")["scene"], "MainMenu");
  }
}

}  // namespace
}  // namespace gd
