// The scripted first game: each step lets through only the touch on the cell the pointer shows,
// moves the pointer on and changes the text; the last touch ends the script by reloading the
// scene, which then goes on with the board the tutorial built (or the game the player left).
#include <array>
#include <optional>

#include "board/touch_game.h"
#include "board/tutorial_text.h"
#include "platform/engine.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/round.h"
#include "rules/grid.h"

namespace gd {

namespace {

constexpr int32_t kLastStep = 9;
constexpr const char* kGameScene = "level1";

struct TutorialStep {
  Cell accepted;                // the only cell this step lets through
  std::optional<Cell> pointTo;  // where the pointer goes once the step is taken
};

// Steps 1 .. 8. Odd steps choose a cell, even steps confirm it; the last move parks the pointer
// far right of the board, out of view.
constexpr std::array<TutorialStep, 8> kSteps{{
    {{1, 5}, std::nullopt},
    {{1, 5}, Cell{2, 5}},
    {{2, 5}, std::nullopt},
    {{2, 5}, Cell{5, 4}},
    {{5, 4}, std::nullopt},
    {{5, 4}, Cell{5, 5}},
    {{5, 5}, Cell{5, 5}},
    {{5, 5}, Cell{115, 0}},
}};

const char* tutorText(int32_t step) {
  switch (step) {
    case 1:
      return "WELCOME TO THE\nGLIMMERDEEP !";
    case 2:
      return "IN THIS CAVE YOU MUST PUT SIMILAR NUMBERS TOGETHER !";
    case 3:
      return "AND GET TO THE NEW NUMBERS !";
    case 4:
      return "BY EARNIN MORE SCORES\nYOU CAN FIND AND UNLOCK\nTHE 9 HIDDEN DIAMONDS !";
    case 9:
      return "THAT'S ALL ! GOOD LUCK !";
    default:
      return "NOW TRY ON THE NEXT NUMBER ...";
  }
}

}  // namespace

std::optional<std::string> tutorialLine(std::string_view lang, int32_t step) {
  if (step < 1 || step > kLastStep) return std::nullopt;
  if (lang == "en") return tutorText(step);
  if (lang == "TIP_CN") return "";
  return std::nullopt;
}

bool TouchGame::tutorialGate(int x, int y) {
  if (!round_.isTutorial) return true;
  if (tutorStep < 1 || tutorStep >= kLastStep) {
    // The last step: any cell ends the script and nothing else happens to the touch.
    tutorStep = kLastStep + 1;
    round_.isTutorial = false;
    // A first game goes on from the board the tutorial built, its points included; a tutorial
    // asked for from the help button returns to the game the player left.
    if (prefs().GetString(round_.gameKey(keys::kJewMap), "").empty()) saveAllJew();
    engine().loadScene(kGameScene);
    return false;
  }
  const TutorialStep& step = kSteps[static_cast<std::size_t>(tutorStep - 1)];
  if (step.accepted != Cell{x, y}) return false;
  ++tutorStep;
  if (step.pointTo) {
    engine().views().setWorldPosition(finger,
                                      setPos(finger, step.pointTo->x, step.pointTo->y, true));
  }
  setTutorText();
  return true;
}

void TouchGame::setTutorText() {
  if (const std::optional<std::string> line = tutorialLine(lang, tutorStep))
    setLabel(tutorContext, *line);
}

}  // namespace gd
