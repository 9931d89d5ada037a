// The statistics screen: the table shows each mode's figures from the stored history, the
// streak, the stars and what the figures count over; its numbers keep to their columns.

#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "profile/history.h"
#include "profile/statistics.h"
#include "screens/statistics_screen.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

// Every record shares a best tile of 7, a trapped count of 2 and one crown, so a mode's totals
// follow from its number of games: four daily records give 8 trapped and 4 crowns. A daily record
// carries its day in level, as a number like 20200101; time is the same fixed moment in all of
// them.
nlohmann::json record(const char* mode, int32_t level, int64_t score, int64_t placements,
                      int64_t seconds = 0) {
  GameRecord r;
  r.time = "2027-01-02T20:30:00Z";
  r.mode = mode;
  r.level = level;
  r.result = "over";
  r.seed = "3";
  r.score = score;
  r.bestTile = 7;
  r.placements = placements;
  r.trapped = 2;
  r.crowns = 1;
  r.seconds = seconds;
  return toJson(r);
}

class StatisticsScreenTest : public ScreensTest {
 protected:
  // A row or child that cannot be found gives "(none)", which matches no expected figure, so the
  // comparison fails with a readable text instead of reading through a null view.
  std::string text(std::string_view row, std::string_view child) {
    const View* v = engine().get(engine().views().findChild(find(row), child));
    return v ? v->label.text : "(none)";
  }
};

TEST_F(StatisticsScreenTest, TheTableShowsEachModesFiguresFromTheHistory) {
  // The current streak depends on the real date, so one daily record has to carry today's. That
  // lone game makes the streak of 1 day; the three days in a row in 2020 make the longest, 3 days.
  const int32_t today = localDate(std::time(nullptr));
  seedString("history", nlohmann::json::array(
                            {record("endless", 0, 1'234'567, 800, 3'000),
                             record("endless", 0, 20'001, 1'500, 4'500),
                             record("daily", 20200101, 50, 10), record("daily", 20200102, 50, 10),
                             record("daily", 20200103, 50, 10), record("daily", today, 70, 10)})
                            .dump());
  seedInt("levelStar_1", 3);
  seedInt("levelStar_5", 1);
  open("Statistics");
  runFrames(1);
  EXPECT_EQ(text("rowGames", "endless"), "2");
  EXPECT_EQ(text("rowBest", "endless"), "1.23M");
  // (1,234,567 + 20,001) / 2 = 627,284.
  EXPECT_EQ(text("rowAverage", "endless"), "627,284");
  EXPECT_EQ(text("rowPlacements", "endless"), "2,300");
  EXPECT_EQ(text("rowTile", "endless"), "7");
  EXPECT_EQ(text("rowTrapped", "daily"), "8");
  EXPECT_EQ(text("rowCrowns", "daily"), "4");
  // 3,000 + 4,500 = 7,500 seconds, which is two hours and 300 seconds.
  EXPECT_EQ(text("rowTime", "endless"), "2h 05m");
  EXPECT_EQ(text("rowTime", "daily"), "0m");
  // No quest played: no best or average to show, counts of none.
  EXPECT_EQ(text("rowGames", "quest"), "0");
  EXPECT_EQ(text("rowBest", "quest"), "-");
  EXPECT_EQ(text("rowTile", "quest"), "-");
  EXPECT_EQ(text("streakCurrent", "value"), "1 day");
  EXPECT_EQ(text("streakLongest", "value"), "3 days");
  EXPECT_EQ(text("stars", "value"), "4 / 57");
  EXPECT_EQ(view("coverage")->label.text, "Counted over every finished game.");
}

TEST_F(StatisticsScreenTest, AFullHistorySaysTheFiguresCoverTheLastGames) {
  nlohmann::json list = nlohmann::json::array();
  // Filling the history exactly to its limit is enough to change the coverage text, since older
  // games may then have dropped out.
  for (std::size_t i = 0; i < kHistoryLength; ++i) list.push_back(record("quest", 4, 10, 1));
  seedString("history", list.dump());
  open("Statistics");
  runFrames(1);
  EXPECT_EQ(text("rowGames", "quest"), "100");
  EXPECT_EQ(view("coverage")->label.text, "Counted over the last 100 finished games.");
}

TEST_F(StatisticsScreenTest, ADamagedHistoryShowsNoGamesAndBackLeaves) {
  seedString("history", "not a list");
  open("Statistics");
  runFrames(1);
  for (const char* mode : {"endless", "quest", "daily"}) EXPECT_EQ(text("rowGames", mode), "0");
  EXPECT_EQ(view("coverage")->label.text, "The history cannot be read: no games counted.");
  EXPECT_EQ(prefs().GetString("history"), "not a list") << "the screen never writes the history";
  click("loadnewlevel");
  runFrames(1);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
}

struct Shown {
  int64_t value;
  const char* number;  // as a column shows it
  const char* time;    // the value as seconds of time played
};

// Shortened figures are cut, not rounded, so 1,239,999 shows as 1.23M and never claims more than
// was reached. Hours are whole hours too: 999,999 / 3,600 = 277.8 shows as 277h, with the minutes
// dropped at that size.
TEST(StatisticsFigures, KeepToTheirColumns) {
  for (const Shown& c :
       {Shown{0, "0", "0m"}, Shown{59, "59", "0m"}, Shown{3'599, "3,599", "59m"},
        Shown{3'600, "3,600", "1h 00m"}, Shown{999'999, "999,999", "277h"},
        Shown{1'000'000, "1.00M", "277h"}, Shown{1'239'999, "1.23M", "344h"},
        Shown{12'345'678, "12.3M", "3,429h"}, Shown{999'999'999, "999M", "9,999h+"},
        Shown{1'050'000'000, "1.05B", "9,999h+"}, Shown{INT64_MAX, "9223Q", "9,999h+"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(StatisticsScreen::columnNumber(c.value), c.number);
    EXPECT_EQ(StatisticsScreen::timePlayed(c.value), c.time);
  }
  EXPECT_EQ(StatisticsScreen::timePlayed(5 * 3'600 + 7 * 60), "5h 07m");
  EXPECT_EQ(StatisticsScreen::timePlayed(-5), "0m");
  // The last second before 10,000 hours still shows plainly, without the plus sign that marks the
  // cap.
  EXPECT_EQ(StatisticsScreen::timePlayed(9'999 * 3'600 + 3'599), "9,999h");
}

}  // namespace
}  // namespace gd::testing
