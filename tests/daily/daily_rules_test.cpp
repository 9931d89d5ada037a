// The daily board's pure parts: the dates, the seed and start of a date, the streak from the
// history, and the Daily button's line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "profile/daily.h"
#include "profile/history.h"
#include "rules/board_codec.h"
#include "rules/daily_board.h"
#include "rules/draws.h"
#include "screens/daily_button.h"

namespace gd {
namespace {

// In the table a date of 0 means the text must be refused. The accepted leap days are 2028 and
// 2000 (divisible by 400), while 1900 is refused as a century that is not. Refused too are a
// one-digit month, trailing text, a sign in place of a digit, and a day before 1970.
TEST(DailyDates, IsoDatesParseOnlyRealDays) {
  const struct {
    const char* text;
    int32_t date;  // 0: refused
  } cases[] = {
      {"2027-01-02", 20270102},
      {"2028-02-29", 20280229},
      {"2000-02-29", 20000229},
      {"1970-01-01", 19700101},
      {"2027-02-29", 0},
      {"1900-02-29", 0},
      {"2027-13-01", 0},
      {"2027-04-31", 0},
      {"2027-1-02", 0},
      {"2027-01-02x", 0},
      {"+027-01-02", 0},
      {"1969-12-31", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseIsoDate(c.text).value_or(0), c.date);
    // Only accepted dates make the trip back to text, since 0 stands for no date.
    if (c.date != 0) {
      EXPECT_EQ(isoDate(c.date), c.text);
    }
  }
}

TEST(DailyDates, DaysCountAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(addDays(20270131, 1), 20270201);
  EXPECT_EQ(addDays(20271231, 1), 20280101);
  EXPECT_EQ(addDays(20280228, 1), 20280229);
  EXPECT_EQ(addDays(20280301, -1), 20280229);
  // 29 February 2028 falls after this span, so 365 days still make exactly one year.
  EXPECT_EQ(addDays(20270102, 365), 20280102);
  EXPECT_EQ(daysSinceEpoch(19700101), 0);
  EXPECT_EQ(utcDate(0), 19700101);
  // 1798848000 is 20820 whole days of 86400 seconds, so this is the first second of 2 January; one
  // second less still belongs to day 20819.
  EXPECT_EQ(utcDate(1798848000), 20270102);  // 2027-01-02T00:00:00Z
  EXPECT_EQ(utcDate(1798847999), 20270101);
  EXPECT_EQ(longDate(20270102), "2 January 2027");
}

TEST(DailyBoard, TheSeedIsSplitMix64OverTheDateWithTheGameConstant) {
  // Worked out apart from the game's code, from the derivation in rules/daily_board.h.
  EXPECT_EQ(dailySeed(20270102), 11318486835730281193ull);
  // The sample record in share_test.cpp carries this same seed as text for the same date.
  EXPECT_EQ(dailySeed(20270105), 13758597852289130426ull);
}

// The same date gives the same start on every device: the whole start is pinned for one date.
TEST(DailyBoard, TheStartOfADateIsPinned) {
  const DailyStart start = dailyStart(20270102);
  EXPECT_EQ(start.seed, 11318486835730281193ull);
  EXPECT_EQ(encodeBoard(start.grid),
            "0_0_0_0_0_0_1001_0_0_0_0_0_2_0_0_1_0_0_0_0_0_0_2_0_0_0_0_1_0_0_0_0_1_1_0_0_");
  // The seed is odd, so it is not divisible by 6 and the date must have a monster. The assertion
  // stops the test before the next line reads an empty optional.
  ASSERT_TRUE(start.monster);
  EXPECT_EQ(start.grid[start.monster->x][start.monster->y], kMonster);
  EXPECT_EQ(start.current, 3);
  EXPECT_EQ(start.preview, 1);
  // Counting the draws catches a step that takes one more or one fewer random number, even when
  // the board itself comes out the same.
  EXPECT_EQ(start.rng.draws(), 46u);
}

TEST(DailyBoard, ADateAlwaysGivesTheSameStartAndDatesDiffer) {
  std::set<std::string> boards;
  int monsterDays = 0;
  constexpr int kDays = 60;
  // Sixty days from 1 January 2027 run to 1 March, so the dates cross two month ends.
  for (int i = 0; i < kDays; ++i) {
    const int32_t date = addDays(20270101, i);
    const DailyStart a = dailyStart(date);
    const DailyStart b = dailyStart(date);
    SCOPED_TRACE(isoDate(date));
    EXPECT_EQ(a.grid, b.grid);
    // Equal generator states mean that the draws after the start agree too, not just the board.
    EXPECT_EQ(a.rng.state(), b.rng.state());
    EXPECT_EQ(a.current, b.current);
    EXPECT_EQ(a.preview, b.preview);
    // A seed divisible by 6 gives a day without a monster, about one day in six, so some 50 of the
    // 60 days should have one. The bounds below are loose around that.
    EXPECT_EQ(a.monster.has_value(), a.seed % 6 != 0);
    EXPECT_EQ(countMonsters(a.grid), a.monster ? 1 : 0);
    int tiles = 0;
    for (const auto& column : a.grid) {
      for (int32_t code : column) tiles += isTile(code) ? 1 : 0;
    }
    EXPECT_EQ(tiles, 6);
    monsterDays += a.monster ? 1 : 0;
    boards.insert(encodeBoard(a.grid));
  }
  EXPECT_EQ(boards.size(), static_cast<std::size_t>(kDays));
  EXPECT_GT(monsterDays, kDays / 2) << "most days have a monster";
  EXPECT_LT(monsterDays, kDays) << "some days are quiet";
}

// A daily record keeps its date in the level field, which is where the streak finds the day.
GameRecord dailyRecord(int32_t date) {
  GameRecord r;
  r.mode = "daily";
  r.level = date;
  r.result = "over";
  return r;
}

// Each expected pair is the current run, then the longest. The days form two runs, 1 to 3 January
// and 5 to 6 January; the 6th is listed before the 5th, so the order of the records must not
// matter. On the 8th neither today nor yesterday was played, so the current run is 0 while the
// longest stays 3.
TEST(DailyStreak, TheHistoryCountsDaysInARowEndingTodayOrYesterday) {
  GameRecord endless;
  endless.mode = "endless";
  const std::vector<GameRecord> history = {dailyRecord(20270101), dailyRecord(20270102),
                                           dailyRecord(20270103), endless,
                                           dailyRecord(20270103),  // the same day twice counts once
                                           dailyRecord(20270106), dailyRecord(20270105)};
  const struct {
    int32_t today;
    DailyStreak streak;
  } cases[] = {
      {20270106, {2, 3}},
      {20270107, {2, 3}},
      {20270108, {0, 3}},
      {20270104, {3, 3}},  // a clock set back: the run that ends yesterday still counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(isoDate(c.today));
    EXPECT_EQ(dailyStreak(history, c.today), c.streak);
  }
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(dailyStreak({}, 20270106), (DailyStreak{0, 0}));
}

TEST(DailyButton, ItsLineTellsTodayAndTheTimeToTheNextBoard) {
  using State = DailyStatus::State;
  EXPECT_EQ(screens::dailyLine({State::NotStarted, 0}, 5 * 3600 + 12 * 60), "Not played · 05:12");
  // Part of a minute counts as a whole one: 61 seconds read as 00:02. A full day reads 24:00
  // below, not 00:00.
  EXPECT_EQ(screens::dailyLine({State::InProgress, 120}, 61), "In progress · 00:02");
  EXPECT_EQ(screens::dailyLine({State::Finished, 4310}, kSecondsPerDay), "Done 4,310 · 24:00");
}

}  // namespace
}  // namespace gd
