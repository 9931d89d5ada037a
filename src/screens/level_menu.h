#pragma once
// LevelMenu: the step between the main menu and the game. Its continue sets the level to play
// and the board's art set, and leads into "level1" behind two fades of its full-screen image.

#include <string>

#include "platform/behaviour.h"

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

  ViewId StrtFade, Black, PanelFade;
};

}  // namespace gd
