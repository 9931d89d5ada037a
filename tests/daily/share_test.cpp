// Sharing a finished game: the text names the game, its mode or date, score, best tile and
// placements, fits a post (280 characters, a link counted as 23), and carries a replay code
// that reads back as the game's own; the score board's SHARE hands that text to the device.
#include <gtest/gtest.h>

#include <string>

#include "platform/device.h"
#include "profile/history.h"
#include "replay/replay_code.h"
#include "replay/share_text.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// Builds a finished daily whose moves grow by two characters per placement, so 400 placements give
// 800 characters. The tests pick the count to make the replay code short or long; the board and
// score stay the same whatever the count.
GameRecord dailyGame(int64_t placements) {
  GameRecord r;
  r.time = "2027-01-05T21:00:00Z";
  r.mode = "daily";
  r.level = 20270105;
  r.result = "over";
  r.seed = "13758597852289130426";
  r.score = 123456;
  r.bestTile = 9;
  r.placements = placements;
  r.start = "fresh";
  r.board = "1_2_3_2_1_2_3_1_2_1_2_1_1_3_1_2_3_1_2_200_3_5_3_2_2_1_4_2_1_2_1_2_0_1_3_1_";
  for (int64_t i = 0; i < placements; ++i) r.moves += "Vh";
  return r;
}

// The code must stand in the text unbroken and decode to the record's own game. A failed assertion
// in here leaves only this helper, and the calling test runs on.
void expectCodeReadsBack(const ShareText& share, const GameRecord& record) {
  EXPECT_NE(share.text.find(share.code), std::string::npos);
  const ReplayRead read = readReplay(share.code);
  ASSERT_TRUE(read.game) << read.error;
  ReplayGame expected = replayOf(record);
  // Copying the decoded board into the expected game leaves the comparison to judge the other
  // fields.
  expected.board = read.game->board;  // a code carries the board's check, not the board
  EXPECT_EQ(*read.game, expected);
}

TEST(ShareText, ALongGameFitsAPostWithItsReplayLink) {
  const GameRecord record = dailyGame(400);
  const ShareText share = shareText(record, "https://example.org/glimmerdeep/");
  EXPECT_LE(postLength(share.text), kShareLimit);
  // The size counts every byte of the link, while the post length counts the link as 23, so the
  // same text can be over one limit and within the other.
  EXPECT_GT(share.text.size(), kShareLimit) << "the link itself is long";
  EXPECT_EQ(share.text,
            "Glimmerdeep · Daily 2027-01-05 · 123,456 points · best tile 9 · 400 placements\n"
            "https://example.org/glimmerdeep/?replay=" +
                share.code);
  expectCodeReadsBack(share, record);
}

TEST(ShareText, WithoutAPageTheTextCarriesTheCodeAndAShortGameFitsWhole) {
  const GameRecord record = dailyGame(20);
  const ShareText share = shareText(record, "");
  // Without a link, the byte size is at least the number of characters, so this is a stricter
  // check than the post length.
  EXPECT_LE(share.text.size(), kShareLimit);
  EXPECT_NE(share.text.find("Daily 2027-01-05"), std::string::npos);
  EXPECT_NE(share.text.find("\nReplay code: " + share.code), std::string::npos);
  expectCodeReadsBack(share, record);
}

// At 80 placements the code leaves too little room for the whole summary. The placements, being
// the last field, must go, while the game's name stays in front and the code stays whole.
TEST(ShareText, ALongCodeWithoutAPageDropsFieldsFromTheEndFirst) {
  GameRecord record = dailyGame(80);
  const ShareText share = shareText(record, "");
  EXPECT_EQ(share.text.find("placements"), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with this.
  EXPECT_EQ(share.text.rfind("Glimmerdeep", 0), 0u);
  expectCodeReadsBack(share, record);
}

// With 400 placements and no link to shorten it, dropping fields could not make the text fit, so
// none are dropped and the text runs over the limit.
TEST(ShareText, ACodeTooLongForAnyPostKeepsTheWholeSummary) {
  const GameRecord record = dailyGame(400);
  const ShareText share = shareText(record, "");
  EXPECT_EQ(share.text.rfind("Glimmerdeep · Daily 2027-01-05 · 123,456 points · best tile 9 · "
                             "400 placements\nReplay code: ",
                             0),
            0u);
  expectCodeReadsBack(share, record);
}

TEST(ShareText, PostsCountLinksAsTwentyThreeAndCharactersAsOne) {
  EXPECT_EQ(postLength("abc"), 3u);
  // The middle dot takes two bytes in UTF-8 but counts as one character.
  EXPECT_EQ(postLength("a · b"), 5u);
  EXPECT_EQ(postLength("see https://example.org/" + std::string(500, 'x') + " now"), 4u + 23 + 4);
  EXPECT_EQ(postLength("http is not a link"), 18u);
  // A link counts as 23 even when it is shorter: this one has 10 characters, and the line break
  // before it counts as one.
  EXPECT_EQ(postLength("x\nhttp://a.b"), 2u + 23);
}

// The level field changes its meaning with the mode: a date for a daily, a level number for a
// quest, and unused in the endless line. Only the quest line tells the result.
TEST(ShareText, EachModeIsNamed) {
  GameRecord endless = dailyGame(3);
  endless.mode = "endless";
  endless.level = 0;
  EXPECT_EQ(shareText(endless, "").text.rfind("Glimmerdeep · Endless · 123,456 points", 0), 0u);
  GameRecord quest = dailyGame(3);
  quest.mode = "quest";
  quest.level = 7;
  quest.result = "won";
  EXPECT_EQ(shareText(quest, "").text.rfind("Glimmerdeep · Level 7 won · ", 0), 0u);
}

class ShareScene : public SceneFixture {};

// One empty cell, (0, 0), where a 3 merges with nothing: the placement there ends the game.
constexpr std::string_view kLastCellOpen =
    "0_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_1_1_2_1_2_1_2_2_1_2_1_2_1_";

TEST_F(ShareScene, TheScoreBoardSharesTheGameThatJustEnded) {
  seedInt("firstPlay", 1);
  // The saved game has to be in the store before the scene opens, because the scene resumes from
  // it.
  seedString("jewMap", kLastCellOpen);
  seedInt("cjew", 3);
  seedString("score", "2500");
  open("level1");
  // A placement takes two taps on the same cell.
  tapCell(0, 0);
  tapCell(0, 0);
  runSeconds(3);
  ASSERT_TRUE(engine().views().activeInHierarchy(find("btnShare")));
  const std::vector<GameRecord> history = readHistory(prefs());
  ASSERT_EQ(history.size(), 1u);
  // The address is set after the game has ended, so the text has to be built when the button is
  // clicked.
  session().device().setShareAddress("https://example.org/glimmerdeep/");
  click("btnShare");
  runFrames(1);
  const std::string& shared = session().device().lastShared();
  EXPECT_EQ(shared, shareText(history.back(), "https://example.org/glimmerdeep/").text);
  EXPECT_LE(postLength(shared), kShareLimit);
  // The last placement merges nothing, so the seeded score of 2500 is still the final one.
  EXPECT_NE(shared.find("Endless · 2,500 points"), std::string::npos);
  EXPECT_EQ(engine().get(engine().views().findChild(find("btnShare"), "Label"))->label.text,
            "READY");
}

}  // namespace
}  // namespace gd
