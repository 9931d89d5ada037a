// The daily board in whole game sessions: two sessions on the same date get the same board and
// the same draws, other dates differ; the daily keeps its own saved game; once it ends its
// result is final for its date, from the commit that ended it on (what a kill leaves); a daily
// left unfinished ends as it stood when a later date's opens; the streak goes on across dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/touch_game.h"
#include "game/session.h"
#include "game/snapshot.h"
#include "platform/calendar.h"
#include "profile/daily.h"
#include "profile/history.h"
#include "profile/round.h"
#include "rules/daily_board.h"
#include "support/recording_backend.h"

namespace gd {
namespace {

using Transactions = std::vector<std::vector<PrefChange>>;

constexpr int32_t kDate = 20270102;

// What the store's file holds after `transactions`: all a killed game leaves behind.
PrefStore::Entries committed(const Transactions& transactions) {
  PrefStore::Entries entries;
  for (const auto& transaction : transactions) {
    for (const PrefChange& change : transaction) {
      if (change.value) {
        entries[change.key] = *change.value;
      } else {
        entries.erase(change.key);
      }
    }
  }
  return entries;
}

// A session whose store starts from `entries` and records every commit in `out`, on `today`.
std::unique_ptr<GameSession> session(uint64_t seed, int32_t today, Transactions& out,
                                     PrefStore::Entries entries = {}) {
  SessionOptions options;
  options.seed = seed;
  options.scene = "MainMenu";
  options.echoLog = false;
  entries["firstPlay"] = PrefValue{PrefValue::Kind::Int, 1, ""};
  options.makeStore = [&out, entries](Log& log) {
    return std::make_unique<PrefStore>(log, entries, std::make_unique<RecordingBackend>(out));
  };
  auto game = std::make_unique<GameSession>(std::move(options));
  game->engine().services().get<Calendar>().fixToday(today);
  return game;
}

void run(GameSession& game, int frames) {
  for (int i = 0; i < frames; ++i) game.frame({});
}

TouchGame& board(GameSession& game) {
  TouchGame* board = game.engine().findBehaviour<TouchGame>();
  EXPECT_NE(board, nullptr);
  return *board;
}

void place(GameSession& game, int x, int y) {
  const auto centre = boardCellCentre(game.engine(), x, y);
  ASSERT_TRUE(centre);
  game.tap(*centre);
  game.tap(*centre);
  run(game, 30);
}

std::vector<GameRecord> dailies(PrefStore& store) {
  std::vector<GameRecord> out;
  for (const GameRecord& r : readHistory(store)) {
    if (r.mode == "daily") out.push_back(r);
  }
  return out;
}

TEST(DailySession, TwoSessionsOnADateGetTheSameBoardAndTheSameFirstHundredDraws) {
  Transactions a, b, c;
  auto first = session(11, kDate, a);
  auto second = session(22, kDate, b);
  auto other = session(11, addDays(kDate, 1), c);
  for (GameSession* game : {first.get(), second.get(), other.get()}) {
    ASSERT_TRUE(game->openDaily());
    run(*game, 2);
    ASSERT_EQ(game->engine().sceneName(), "daily");
  }
  const DailyStart start = dailyStart(kDate);
  EXPECT_EQ(board(*first).grid(), start.grid);
  EXPECT_EQ(board(*second).grid(), start.grid);
  EXPECT_NE(board(*other).grid(), start.grid);
  const Round& round = first->engine().services().get<Round>();
  EXPECT_EQ(round.dailyDate, kDate);
  EXPECT_EQ(round.seed, dailySeed(kDate));
  EXPECT_EQ(board(*first).slots().current, start.current);
  EXPECT_EQ(board(*second).slots().preview, start.preview);
  std::vector<int32_t> drawsA, drawsB, drawsOther;
  for (int i = 0; i < 100; ++i) {
    drawsA.push_back(board(*first).getRnd(1));
    drawsB.push_back(board(*second).getRnd(1));
    drawsOther.push_back(board(*other).getRnd(1));
  }
  EXPECT_EQ(drawsA, drawsB);
  EXPECT_NE(drawsA, drawsOther);
}

// A board with one empty cell, (0, 0), where a 3 merges with nothing: its placement ends the
// game. Every other cell alternates 1 and 2, so no group is ever three.
constexpr std::string_view kLastCellOpen =
    "0_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_1_";

TEST(DailySession, TheDailyKeepsItsOwnGameAndAfterItEndsItIsNotPlayedAgainEvenAfterAKill) {
  Transactions log;
  PrefStore::Entries before;
  const std::string endlessBoard =
      "1_0_0_0_0_0_0_2_0_0_0_0_0_0_3_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_";
  before["jewMap"] = PrefValue{PrefValue::Kind::String, 0, endlessBoard};
  auto game = session(11, kDate, log, before);
  ASSERT_TRUE(game->openDaily());
  run(*game, 2);
  PrefStore& store = game->prefs();
  EXPECT_FALSE(store.GetString("daily_jewMap").empty());
  EXPECT_EQ(store.GetInt("dailyDate"), kDate);
  // The game as it stands when it gets to its last cell, resumed from the store.
  store.SetString("daily_jewMap", kLastCellOpen);
  store.SetInt("daily_cjew", 3);
  store.SetString("daily_score", "1234");
  game->openScene("daily");
  run(*game, 2);
  place(*game, 0, 0);
  run(*game, 60);
  EXPECT_TRUE(game->engine().services().get<Round>().isFail);
  EXPECT_EQ(store.GetString("jewMap"), endlessBoard) << "the endless game is not touched";
  EXPECT_EQ(store.GetString("daily_jewMap"), "") << "the ended daily is cleared";
  EXPECT_EQ(store.GetString("bestScore", "0"), "0") << "the best score is the endless game's";

  // The record, the final result and the cleared game are one commit: no kill falls between.
  const auto ended = std::find_if(log.begin(), log.end(), [](const auto& transaction) {
    return std::any_of(transaction.begin(), transaction.end(),
                       [](const PrefChange& c) { return c.key == "history"; });
  });
  ASSERT_NE(ended, log.end());
  for (const char* key : {"dailyDone", "dailyDoneScore", "dailyStreak", "daily_jewMap"}) {
    EXPECT_TRUE(std::any_of(ended->begin(), ended->end(), [key](const PrefChange& c) {
      return c.key == key;
    })) << key;
  }

  // Killed now: a new session on what was committed finds the result final.
  Transactions after;
  auto again = session(22, kDate, after, committed(log));
  const std::vector<GameRecord> records = dailies(again->prefs());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, kDate);
  EXPECT_EQ(records[0].result, "over");
  EXPECT_EQ(records[0].score, 1234);
  EXPECT_EQ(records[0].seed, std::to_string(dailySeed(kDate)));
  const DailyStatus status = dailyStatus(again->prefs(), kDate);
  EXPECT_EQ(status.state, DailyStatus::State::Finished);
  EXPECT_EQ(status.score, 1234);
  EXPECT_FALSE(again->openDaily());
  run(*again, 2);
  EXPECT_EQ(again->engine().sceneName(), "MainMenu");
  // Opened by name, the scene plays no turn of an ended date and goes back to the menu.
  again->openScene("daily");
  run(*again, 3);
  EXPECT_EQ(again->engine().sceneName(), "MainMenu");
  EXPECT_EQ(again->prefs().GetString("daily_jewMap"), "");
  EXPECT_EQ(dailies(again->prefs()).size(), 1u);
  // The next day brings a new board.
  again->engine().services().get<Calendar>().fixToday(addDays(kDate, 1));
  EXPECT_TRUE(again->openDaily());
  run(*again, 2);
  EXPECT_EQ(board(*again).grid(), dailyStart(addDays(kDate, 1)).grid);
}

TEST(DailySession, ADailyResumesWhereItWasLeftAndAnUnfinishedOneEndsAsItStoodNextDay) {
  Transactions log;
  auto game = session(11, kDate, log);
  ASSERT_TRUE(game->openDaily());
  run(*game, 2);
  const Grid start = board(*game).grid();
  int x = 0, y = 0;
  while (start[x][y] != 0) ++x;
  place(*game, x, y);
  const Grid played = board(*game).grid();
  ASSERT_NE(played, start);
  game->openScene("MainMenu");
  run(*game, 2);
  EXPECT_EQ(dailyStatus(game->prefs(), kDate).state, DailyStatus::State::InProgress);
  ASSERT_TRUE(game->openDaily());
  run(*game, 2);
  EXPECT_EQ(board(*game).grid(), played) << "resumed, not started again";
  EXPECT_TRUE(dailies(game->prefs()).empty());

  game->engine().services().get<Calendar>().fixToday(addDays(kDate, 1));
  ASSERT_TRUE(game->openDaily());
  run(*game, 2);
  const std::vector<GameRecord> records = dailies(game->prefs());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, kDate);
  EXPECT_EQ(records[0].placements, 1);
  EXPECT_EQ(board(*game).grid(), dailyStart(addDays(kDate, 1)).grid);
  EXPECT_EQ(storedStreak(game->prefs(), addDays(kDate, 1)), (DailyStreak{1, 1}));
}

}  // namespace
}  // namespace gd
