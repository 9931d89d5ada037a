/*
 * Checks the wording that describes a finished turn and the names given to tile codes. Both tests
 * walk a table of inputs and exact expected texts, so a change of punctuation or word order fails
 * them as surely as a wrong number.
 */
#include "rules/announce.h"

#include <gtest/gtest.h>

#include "rules/grid.h"

namespace gd {
namespace {

TEST(Announce, TurnSentences) {
  struct Case {
    TurnSummary turn;
    const char* said;
  };
  // Columns and rows count from 0 in the summary but from 1 in the sentence, row first: column 3,
  // row 1 is read as "row 2, column 4". Fields a case leaves out keep their defaults, and their
  // part of the sentence is missing.
  const Case cases[] = {
      {{.placed = 3, .column = 3, .row = 1, .mergedInto = 4, .score = 1200},
       "Placed 3 on row 2, column 4: merged into 4, score 1,200"},
      {{.placed = 1, .column = 0, .row = 0, .score = 0}, "Placed 1 on row 1, column 1, score 0"},
      {{.placed = 9, .column = 5, .row = 5, .mergedInto = 10, .score = 1234567},
       "Placed 9 on row 6, column 6: merged into 10, score 1,234,567"},
      {{.placed = kWildcard, .column = 2, .row = 4, .mergedInto = 6, .score = 999},
       "Placed All Match on row 5, column 3: merged into 6, score 999"},
      {{.placed = 2, .column = 1, .row = 2, .trapped = 1, .score = 50},
       "Placed 2 on row 3, column 2: 1 monster trapped, score 50"},
      {{.placed = 5, .column = 4, .row = 3, .mergedInto = kRelic2, .trapped = 2, .score = 20000},
       "Placed 5 on row 4, column 5: merged into relic 2, 2 monsters trapped, score 20,000"},
      {{.placed = 7, .column = 2, .row = 2, .score = 3100, .gameOver = true},
       "Placed 7 on row 3, column 3, score 3,100. Game over"},
  };
  for (const Case& c : cases) EXPECT_EQ(turnSentence(c.turn), c.said);
}

TEST(Announce, StoneNames) {
  const std::pair<int32_t, const char*> names[] = {
      {1, "1"},          {10, "10"},           {kWildcard, "All Match"}, {kBomb, "Bomb"},
      {kMover, "Shove"}, {kRelic1, "relic 1"}, {kRelic3, "relic 3"},     {kMonster, "monster"},
      {1500, "monster"},
  };
  for (const auto& [code, name] : names) EXPECT_EQ(stoneName(code), name) << code;
}

}  // namespace
}  // namespace gd
