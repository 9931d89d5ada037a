#pragma once
// MainMenu: the hub of every run. It runs the one-time start-up load of the profile, keeps the
// music and sound-effect icons in step with the settings, dispatches the menu's buttons by
// name through a table (OnClick), and leaves for the level menu, the daily board, the boards
// screen or the quit scene with the fades and covers of the scene flow. The Daily button's line
// ticks with the time to the next board.

#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "screens/audio_switches.h"

namespace gd {

class MainMenu : public Behaviour {
 public:
  MainMenu();
  // Params: "moreUrl" and "reviewUrl", the two external links; an empty one opens nothing and
  // hides its control ("btnMore", "btnReview").
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;

  void OnClick(ViewId control);
  void loadLevelMenu();
  void GotoBoards();
  void DoQuit();
  // Into the saved endless game behind a short fade.
  void continueGame();
  // Into today's daily board behind the menu's fade; once today's has ended the button only
  // bounces, its line showing the result.
  void openDaily(ViewId button);
  void fadeIn(const std::string& levelname);
  void loadnewlevel(const std::string& levelname);

  ViewId Black, StrtFade, mask;
  screens::AudioIcons icons;
  bool locker = false;
  static constexpr double kContinueFadeSeconds = 0.4;

 private:
  // One of the menu's controls: its view name and its answer to a tap, given the tapped view and,
  // for a switch, where it now stands.
  struct Control {
    std::string_view name;
    void (*answer)(MainMenu& menu, ViewId control, bool switchOn);
  };
  static const Control kControls[];

  void coverThenLoadInBackground(std::string scene);
  void openLink(const std::string& url);
  void showDailyLine();

  std::string moreUrl_, reviewUrl_;
  ViewId dailyState_;
};

}  // namespace gd
