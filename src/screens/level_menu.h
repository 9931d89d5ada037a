#pragma once
// LevelMenu: the step between the main menu and the game. Its continue sets the level to play
// and the board's art set, and leads into "level1" behind two fades of its full-screen image.

#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "screens/screen_ops.h"

namespace gd {

class LevelMenu : public Behaviour {
 public:
  LevelMenu();
  void start() override;

  void continueLevel01();
  void loadMainScene();
  void loadGameScene();
  void backMain();
  // This copy fades PanelFade by its alpha, from the alpha the layout gives it.
  void fadeIn(const std::string& levelname);
  void loadnewlevel(const std::string& levelname);
  // The board's art set of every game opened from this menu, endless or quest, stored so that
  // it holds after a restart.
  void useGameArt();

  ViewId StrtFade, Black, PanelFade;

  static constexpr float kFirstFadeAlpha = 0.5f;
  static constexpr int32_t kGameArt = screens::kGameArt;
  static constexpr const char* kSavedIntro =
      "Your board is kept just as you left it. Carry on where you stopped, or come back later.";
  static constexpr const char* kFreshIntro =
      "A fresh cave floor is waiting for its first stone. Your game is kept after every turn.";

 private:
  void showWhatContinues();
};

}  // namespace gd
