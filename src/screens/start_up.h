#pragma once
// The controllers of the start-up chain: the intro comic (its clock, its skip controls and the
// group that holds them), the loading screen, the start scene that opens the main menu, the
// quit scene, and the keep-awake helper for any scene that must keep the screen on.

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace gd {

// The intro comic's clock: after 139 s the loading screen opens. Keeps the screen awake.
class Comic : public Behaviour {
 public:
  static constexpr double kComicSeconds = 139;
  void start() override;
  void update() override;
};

// The skip controls: the mask control appears after 2 s; tapping it shows the skip button for
// 4 s; the skip button hides the voice-over and opens the loading screen at once.
class SkipActive : public Behaviour {
 public:
  static constexpr double kFirstMaskSeconds = 2;
  static constexpr double kSkipShownSeconds = 4;
  SkipActive();
  void start() override;
  void ActiveSkip();
  void GotoMenu();

  ViewId Maskbtn, Skipbtn, Voice;

 private:
  void offerMask();
};

// Shows the group of skip controls when the comic opens and takes it away after 120 s, so the
// comic's last 19 s offer no skip.
class UNActive : public Behaviour {
 public:
  static constexpr double kGroupSeconds = 120;
  void start() override;

  ViewId Maskbtngrp;
};

// The loading screen: the closing fade shows after 5 s, the start scene opens after 6 s.
class LevelLoader : public Behaviour {
 public:
  static constexpr double kFadeAt = 5;
  static constexpr double kLeaveAt = 6;
  void start() override;
  void update() override;

  ViewId FinalFade;
};

// The start scene: keeps its own object alive for the whole run and opens the main menu.
class StartSplash : public Behaviour {
 public:
  void start() override;
};

// Closes the application as soon as its scene opens.
class Quit : public Behaviour {
 public:
  void start() override;
};

// Keeps the screen from sleeping while its scene is open.
class StopSleep : public Behaviour {
 public:
  void update() override;
};

// The comic's pictures, shown one after another with gentle fades. Params: "panels" (view
// names, in story order) and "seconds" (how long each stays).
class ComicStrip : public Behaviour {
 public:
  static constexpr double kFadeSeconds = 0.8;
  void configure(const LayoutParams& params) override;
  void start() override;

 private:
  void showPanel(std::size_t index);

  std::vector<std::string> panels_;
  double seconds_ = 34;
};

}  // namespace gd
