// The statistics are worked out from the stored history and stars alone: each figure equals the
// one summed afresh from the records, and the daily streak counts days in a row.
#include "profile/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/history.h"

namespace gd {
namespace {

// Feeds hand-made game records to the statistics code and compares the results with a plain
// re-summing and with figures written out by hand. Most tests call computeStatistics with records,
// a list of stars and today's date. StoredStatistics puts the same records into a PrefStore first
// and goes through readStatistics, while the Streak table tries dailyStreak alone on lists of
// dates. The last tests cover the JSON form and the date helpers.
GameRecord record(std::string mode, int32_t level, int64_t score, int32_t bestTile,
                  int64_t placements, int64_t trapped, int64_t crowns, int64_t seconds = 0) {
  GameRecord r;
  r.time = "2027-01-02T20:30:00Z";
  r.mode = std::move(mode);
  r.level = level;
  // Reads r.mode because the parameter was moved from just above and its content can no longer be
  // relied on.
  r.result = r.mode == "quest" ? "won" : "over";
  r.seed = "7";
  r.score = score;
  r.bestTile = bestTile;
  r.placements = placements;
  r.trapped = trapped;
  r.crowns = crowns;
  r.seconds = seconds;
  return r;
}

// A daily record carries its date in the level field as a yyyymmdd number, and that is what the
// streak is counted from; the other figures are filler.
GameRecord daily(int32_t date) {
  return record("daily", date, 100, 5, 10, 0, 0);
}

// Records of every mode, mixed in the order they might have been played.
std::vector<GameRecord> mixedHistory() {
  return {
      record("endless", 0, 12'345, 8, 310, 4, 1, 1'250),
      record("quest", 7, 2'100, 6, 25, 3, 0, 95),
      record("daily", 20270101, 880, 6, 90, 1, 0, 400),
      record("endless", 0, 401, 5, 64, 0, 0, 182),
      record("quest", 18, 15'000, 9, 40, 6, 2, 230),
      record("daily", 20270102, 1'201, 7, 120, 2, 1, 611),
      record("endless", 0, 99'998, 10, 1'020, 11, 3, 4'075),
      record("quest", 7, 0, 4, 20, 0, 0, 61),
  };
}

// The figures of a mode summed the plain way, over the records of that mode.
ModeStatistics recomputed(const std::vector<GameRecord>& history, std::string_view mode) {
  std::vector<GameRecord> of;
  std::copy_if(history.begin(), history.end(), std::back_inserter(of),
               [&](const GameRecord& r) { return r.mode == mode; });
  ModeStatistics m;
  m.mode = mode;
  m.games = static_cast<int64_t>(of.size());
  for (const GameRecord& r : of) {
    m.bestScore = std::max(m.bestScore, r.score);
    m.bestTile = std::max(m.bestTile, r.bestTile);
    m.placements += r.placements;
    m.trapped += r.trapped;
    m.crowns += r.crowns;
    m.seconds += r.seconds;
  }
  // The int64_t{0} start value sets the type std::accumulate sums in; a plain 0 would narrow the
  // running sum to int after each record.
  const int64_t total =
      std::accumulate(of.begin(), of.end(), int64_t{0},
                      [](int64_t sum, const GameRecord& r) { return sum + r.score; });
  // Rounds half up without floating point. For the two daily games the total is 2,081, so (4,162 +
  // 2) / 4 gives 1,041. The empty check comes first because a mode without games would divide by
  // zero.
  m.averageScore = of.empty() ? 0 : (2 * total + m.games) / (2 * m.games);
  return m;
}

TEST(Statistics, EveryFigureIsTheOneSummedFromTheRecords) {
  const std::vector<GameRecord> history = mixedHistory();
  // Four quests with 3, 2, 0 and 1 stars give 6 out of 4 * 3 = 12. Today is the date of the later
  // daily record, so the run of two days is still current.
  const Statistics s = computeStatistics(history, {3, 2, 0, 1}, 20270102);
  for (std::size_t i = 0; i < kStatisticsModes.size(); ++i) {
    SCOPED_TRACE(kStatisticsModes[i]);
    EXPECT_EQ(s.modes[i], recomputed(history, kStatisticsModes[i]));
  }
  // The same figures written out, so that a fault shared with the sum above shows too.
  EXPECT_EQ(s.modes[0], (ModeStatistics{"endless", 3, 99'998, 37'581, 10, 1'394, 15, 4, 5'507}));
  // The quest scores add up to 2,100 + 15,000 + 0 = 17,100, and 17,100 / 3 is 5,700: a game that
  // scored nothing still counts in the divisor.
  EXPECT_EQ(s.modes[1], (ModeStatistics{"quest", 3, 15'000, 5'700, 9, 85, 9, 2, 386}));
  EXPECT_EQ(s.modes[2].averageScore, 1'041) << "(880 + 1,201) / 2 rounds half up";
  EXPECT_EQ(s.stars, 6);
  EXPECT_EQ(s.maxStars, 12);
  EXPECT_EQ(s.streak, (DailyStreak{2, 2}));
  EXPECT_EQ(s.gamesCounted, 8);
  EXPECT_TRUE(s.complete);
}

TEST(Statistics, NoGamesAreAllZeros) {
  const Statistics s = computeStatistics({}, {}, 20270102);
  // The expected value borrows its mode name from the result, so this compares only the figures
  // with their defaults.
  for (const ModeStatistics& m : s.modes) EXPECT_EQ(m, ModeStatistics{m.mode});
  EXPECT_EQ(s.streak, DailyStreak{});
  EXPECT_EQ(s.stars, 0);
  EXPECT_EQ(s.gamesCounted, 0);
  EXPECT_TRUE(s.complete);
}

// Figures at the 64-bit top stop there, and damaged negative ones count as none.
TEST(Statistics, FiguresAtTheTopNeitherWrapNorGoNegative) {
  // A negative figure adds nothing, but its game still counts. Trapped is 1 + 0 + 2 = 3 and crowns
  // stay at 0. Placements reach the top with the first record, and neither the 5 nor the -7 after
  // it moves them.
  const std::vector<GameRecord> history = {
      record("endless", 0, INT64_MAX, 10, INT64_MAX, 1, 0, INT64_MAX),
      record("endless", 0, INT64_MAX, 10, 5, -4, -1, 60),
      record("endless", 0, -50, 3, -7, 2, 0, -9)};
  const ModeStatistics m = computeStatistics(history, {}, 20270102).modes[0];
  EXPECT_EQ(m.bestScore, INT64_MAX);
  // The sum of the scores here is twice INT64_MAX, so it must not be capped before the division: a
  // capped sum would give only about half this average. The exact quotient ends in 204.67 and
  // rounds up to 205.
  EXPECT_EQ(m.averageScore, 6'148'914'691'236'517'205) << "(2 * max + 0) / 3, rounded, unwrapped";
  EXPECT_EQ(m.placements, INT64_MAX);
  EXPECT_EQ(m.trapped, 3);
  EXPECT_EQ(m.crowns, 0);
  EXPECT_EQ(m.seconds, INT64_MAX);
}

TEST(Statistics, AFullHistorySaysItCoversOnlyTheLastGames) {
  // Exactly kHistoryLength records are enough for the result to call itself incomplete, since a
  // history at its limit may no longer hold the earlier games.
  const std::vector<GameRecord> history(kHistoryLength, record("endless", 0, 5, 2, 1, 0, 0));
  const Statistics s = computeStatistics(history, {}, 20270102);
  EXPECT_FALSE(s.complete);
  EXPECT_EQ(s.gamesCounted, 100);
  EXPECT_EQ(s.modes[0].games, 100);
}

struct StreakCase {
  const char* what;
  std::vector<int32_t> dates;  // the daily records' dates, in the order played
  int32_t today;
  // The current run comes first and the longest second, the order in which the JSON test names
  // them.
  DailyStreak expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the description;
// without it a failing row would be shown as raw bytes.
void PrintTo(const StreakCase& c, std::ostream* os) {
  *os << c.what;
}

class Streak : public ::testing::TestWithParam<StreakCase> {};

TEST_P(Streak, CountsDaysInARow) {
  std::vector<GameRecord> history;
  for (int32_t date : GetParam().dates) history.push_back(daily(date));
  // Other modes' levels never count as days, even when they read as one.
  history.push_back(record("quest", 20270102, 1, 1, 1, 0, 0));
  // In the "none played" row the quest record is the whole history, so counting its level as a
  // date would make the longest run 1 instead of 0.
  EXPECT_EQ(dailyStreak(history, GetParam().today), GetParam().expected);
}

// A run stays current when its last day is today or yesterday: days 3 and 4 seen on the 5th give
// 2, but days 2 and 3 give 0 and survive only as the longest. Days after today count for the
// longest run alone, so 4, 5 and 6 seen on the 5th give {2, 3}. Duplicates and the order of play
// make no difference.
INSTANTIATE_TEST_SUITE_P(
    Daily, Streak,
    ::testing::Values(
        StreakCase{"none played", {}, 20270105, {0, 0}},
        StreakCase{"three days up to today", {20270103, 20270104, 20270105}, 20270105, {3, 3}},
        StreakCase{"today not played yet", {20270103, 20270104}, 20270105, {2, 2}},
        StreakCase{"a day missed ends it", {20270102, 20270103}, 20270105, {0, 2}},
        StreakCase{"a gap, then a new run",
                   {20270101, 20270102, 20270103, 20270105, 20270106},
                   20270106,
                   {2, 3}},
        StreakCase{"two boards on one day count once",
                   {20270104, 20270104, 20270105, 20270105},
                   20270105,
                   {2, 2}},
        StreakCase{"out of order", {20270105, 20270103, 20270104}, 20270105, {3, 3}},
        StreakCase{"over a month and a year's end",
                   {20261230, 20261231, 20270101, 20270201, 20270131},
                   20270201,
                   {2, 3}},
        StreakCase{"a leap day", {20280228, 20280229, 20280301}, 20280301, {3, 3}},
        StreakCase{
            "not real dates are no days", {20270104, 20270230, 0, -1, 20271301}, 20270105, {1, 1}},
        StreakCase{"a day after today (a clock set back)",
                   {20270104, 20270105, 20270106},
                   20270105,
                   {2, 3}}));

class StoredStatistics : public ::testing::Test {
 protected:
  StoredStatistics() { log.setEcho(false); }
  // Must stay declared before store, which is built from it: members are constructed in the order
  // of their declaration.
  Log log;
  PrefStore store{log};
};

TEST_F(StoredStatistics, ReadsTheHistoryAndEveryQuestsStars) {
  for (const GameRecord& r : mixedHistory()) appendToHistory(store, r);
  store.SetInt("levelStar_0", 3);  // level 1, the endless game, has no stars
  store.SetInt("levelStar_1", 3);  // level 2, the first quest
  store.SetInt("levelStar_10", 2);
  store.SetInt("levelStar_19", 9);  // level 20; more than three is a damaged value
  store.SetInt("levelStar_20", 3);  // no such level
  const Statistics s = readStatistics(store, 20270103);
  // Only the mode figures are compared, so the star list passed here can be empty.
  EXPECT_EQ(s.modes, computeStatistics(mixedHistory(), {}, 20270103).modes);
  // The sum is 3 + 2 + 3: the stored 9 is held to three, and the keys numbered 0 and 20 lie
  // outside the quests and add nothing.
  EXPECT_EQ(s.stars, 8);
  EXPECT_EQ(s.maxStars, 57) << "three for each of the nineteen quests";
  // The last daily game was on 2 January and today is the 3rd, so the run has not ended yet.
  EXPECT_EQ(s.streak, (DailyStreak{2, 2}));
}

TEST_F(StoredStatistics, ADamagedHistoryCountsNoGamesButKeepsTheStars) {
  // The closing bracket of the array is missing, so the text does not parse as JSON.
  store.SetString("history", "[{\"time\": 3}");
  store.SetInt("levelStar_4", 2);
  const Statistics s = readStatistics(store, 20270103);
  EXPECT_EQ(s.gamesCounted, 0);
  for (const ModeStatistics& m : s.modes) EXPECT_EQ(m.games, 0);
  EXPECT_EQ(s.stars, 2);
  EXPECT_TRUE(s.unreadable);
  EXPECT_FALSE(readStatistics(PrefStore(log), 20270103).unreadable) << "no history is no damage";
  EXPECT_EQ(store.GetString("history"), "[{\"time\": 3}") << "reading never writes";
}

TEST(StatisticsJson, NamesEveryFigure) {
  // A single quest with three stars makes the stars and their maximum both 3.
  const nlohmann::json j = toJson(computeStatistics(mixedHistory(), {3}, 20270102));
  EXPECT_EQ(j["modes"]["endless"]["games"], 3);
  EXPECT_EQ(j["modes"]["quest"]["bestScore"], 15'000);
  EXPECT_EQ(j["modes"]["daily"]["crowns"], 1);
  // Only the presence of these fields is checked. It goes through contains because operator[] on a
  // const json requires the key to exist.
  for (const char* field : {"averageScore", "bestTile", "placements", "trapped", "seconds"}) {
    EXPECT_TRUE(j["modes"]["daily"].contains(field)) << field;
  }
  EXPECT_EQ(j["streak"], (nlohmann::json{{"current", 2}, {"longest", 2}}));
  EXPECT_EQ(j["stars"], 3);
  EXPECT_EQ(j["maxStars"], 3);
  EXPECT_EQ(j["gamesCounted"], 8);
  EXPECT_EQ(j["complete"], true);
  EXPECT_EQ(j["unreadable"], false);
}

TEST(LocalDate, IsTheCalendarDayAsYyyymmdd) {
  const int32_t d = localDate(1'798'891'200);  // 2027-01-02T12:00:00Z: that day in any zone
  // The result depends on the time zone of the machine, so the neighbouring days pass as well: at
  // UTC+13 this moment is already 01:00 on 3 January.
  EXPECT_TRUE(d == 20270102 || d == 20270101 || d == 20270103) << d;
  EXPECT_TRUE(isCalendarDate(d));
  // 2027 has no 29 February, while 2028 is a leap year.
  EXPECT_FALSE(isCalendarDate(20270229));
  EXPECT_TRUE(isCalendarDate(20280229));
}

}  // namespace
}  // namespace gd
