#pragma once
// MainMenu: the hub of every run. It runs the one-time start-up load of the profile, keeps the
// music and sound-effect icons in step with the settings, dispatches the menu's buttons by
// name (OnClick), and leaves for the level menu, the boards screen or the quit scene with the
// fades and covers of the scene flow.

#include <string>

#include "platform/behaviour.h"
#include "screens/audio_switches.h"

namespace gd {

class MainMenu : public Behaviour {
 public:
  MainMenu();
  // Params: "moreUrl" and "reviewUrl", the two external links (empty opens nothing).
  void configure(const nlohmann::json& params) override;
  void start() override;
  void update() override;

  void OnClick(ViewId control);
  void loadLevelMenu();
  void GotoBoards();
  void DoQuit();
  void fadeIn(const std::string& levelname);
  void loadnewlevel(const std::string& levelname);

  ViewId Black, StrtFade, mask;
  screens::AudioIcons icons;
  bool locker = false;

 private:
  void coverThenLoadInBackground(std::string scene);
  void openLink(const std::string& url);

  std::string moreUrl_, reviewUrl_;
};

}  // namespace gd
