// The scripted first game over the scene: the gate, the texts, and the restart from the help
// control, which leaves the saved game in the store to come back when the script ends.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/touch_game.h"
#include "board/tutorial_text.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "rules/board_codec.h"
#include "rules/boards.h"
#include "support/scene_fixture.h"

namespace gd {
namespace {

// The cells of steps 1 .. 8, each tapped twice over two steps, then any cell for step 9.
const std::vector<std::pair<int, int>> kScript{{1, 5}, {1, 5}, {2, 5}, {2, 5}, {5, 4},
                                               {5, 4}, {5, 5}, {5, 5}, {0, 0}};

class Tutorial : public SceneFixture {
 protected:
  std::string tutorText() { return view("tutorContext")->label.text; }
  // Steps `from` .. `to` (counted from 1) as the pointer shows them.
  void play(std::size_t from, std::size_t to) {
    for (std::size_t i = from - 1; i < to; ++i) {
      tapCell(kScript[i].first, kScript[i].second);
      runSeconds(0.5);
    }
  }
};

TEST_F(Tutorial, FirstLaunchStartsTheScriptOnce) {
  open("level1");
  EXPECT_TRUE(round().isTutorial);
  EXPECT_EQ(prefs().GetInt("firstPlay", 0), 1);
  EXPECT_EQ(tutorText(), "WELCOME TO THE\nGLIMMERDEEP !");
  EXPECT_TRUE(engine().views().activeInHierarchy(find("spHelp")));
  EXPECT_EQ(worldOf("hand"), board()->cellCentre(1, 5));

  // Leaving during the script and coming back opens a normal game.
  round().isTutorial = false;
  open("level1");
  EXPECT_FALSE(round().isTutorial);
  EXPECT_FALSE(engine().views().activeInHierarchy(find("hand")));
}

TEST_F(Tutorial, TheGateTakesOnlyThePointedCell) {
  open("level1");
  const auto start = board()->grid();
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 5}, {0, 0}, {2, 5}, {5, 5}}) {
    tapCell(x, y);
    EXPECT_EQ(board()->tutorialStep(), 1);
    EXPECT_EQ(board()->chosenCell(), "");
  }
  EXPECT_EQ(board()->grid(), start);
  play(1, 1);
  EXPECT_EQ(board()->tutorialStep(), 2);
  EXPECT_EQ(board()->chosenCell(), "1_5");
  tapCell(1, 4);  // a different empty cell would move the choice; here it is refused
  EXPECT_EQ(board()->chosenCell(), "1_5");
  EXPECT_EQ(tutorText(), "IN THIS CAVE YOU MUST PUT SIMILAR NUMBERS TOGETHER !");
}

TEST(TutorialText, FollowsTheLanguage) {
  using Line = std::optional<std::string>;
  EXPECT_EQ(tutorialLine("TIP_CN", 1), Line(""));
  EXPECT_EQ(tutorialLine("fr", 1), std::nullopt) << "a language without text keeps the box";
  EXPECT_EQ(tutorialLine("en", 10), std::nullopt) << "past the last step the box keeps its text";
  EXPECT_EQ(tutorialLine("en", 0), std::nullopt);
  EXPECT_EQ(tutorialLine("en", 6), Line("NOW TRY ON THE NEXT NUMBER ..."));
  EXPECT_EQ(tutorialLine("en", 9), Line("THAT'S ALL ! GOOD LUCK !"));
}

// The first game goes on from the board the tutorial built, with its points and its tiles.
TEST_F(Tutorial, TheFirstGameKeepsTheTutorialsBoard) {
  open("level1");
  ASSERT_TRUE(round().isTutorial);
  play(1, 8);
  const Grid built = board()->grid();
  const int64_t points = profile().cScore;
  const TouchGame::Slots slots = board()->slots();
  EXPECT_GT(points, 0);
  play(9, 9);
  runFrames(2);
  ASSERT_FALSE(round().isTutorial);
  EXPECT_EQ(board()->grid(), built);
  EXPECT_EQ(profile().cScore, points);
  EXPECT_EQ(board()->slots().current, slots.current);
  EXPECT_EQ(prefs().GetString("jewMap", ""), encodeBoard(built));
}

TEST_F(Tutorial, HelpRestartLeavesTheSavedGameToComeBack) {
  const Grid saved = test::board(
      {"3 . . . . .", ". 4 . . . .", ". . M . . .", ". . . . . .", ". . . . . .", ". . . . . 1"});
  seedInt("firstPlay", 1);
  seedString("jewMap", encodeBoard(saved));
  seedInt("cjew", 3);
  seedInt("cpreview", 1);
  seedInt("ready1", 2);
  seedString("coin", "123");
  seedString("score", "45");
  open("level1");
  ASSERT_FALSE(round().isTutorial);

  // What the help control does.
  seedInt("firstPlay", 0);
  open("level1");
  ASSERT_TRUE(round().isTutorial);
  EXPECT_EQ(cell(0, 4), 1);
  EXPECT_EQ(board()->slots().side1, 0);
  play(1, 8);
  EXPECT_EQ(cell(5, 5), 4);
  EXPECT_EQ(board()->tutorialStep(), 9);
  EXPECT_EQ(prefs().GetString("jewMap", ""), encodeBoard(saved));

  play(9, 9);  // the ninth touch ends the script; the scene reloads
  runFrames(2);
  ASSERT_FALSE(round().isTutorial);
  EXPECT_EQ(board()->grid(), saved);
  EXPECT_EQ(board()->slots().current, 3);
  EXPECT_EQ(board()->slots().side1, 2);
  EXPECT_EQ(profile().cCoin, 123);
  EXPECT_EQ(profile().cScore, 45);
}

}  // namespace
}  // namespace gd
