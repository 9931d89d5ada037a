#pragma once
// The controllers of the start-up chain: the intro comic (its clock, its skip controls, its
// pictures and its voice), the loading screen, the start scene that opens the main menu, the
// quit scene, and the keep-awake helper for any scene that must keep the screen on.

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"

namespace gd {

class PrefStore;

// The intro comic's clock: after 139 s the loading screen opens. Keeps the screen awake. The
// comic plays only on the very first run: a player who has seen it, or who has a saved game,
// goes straight on to the main menu without a picture of the comic.
class Comic : public Behaviour {
 public:
  static constexpr double kComicSeconds = 139;
  void start() override;
  void update() override;
  // The comic is passed by on this run: its pictures and voice stay out.
  bool passedBy() const { return passedBy_; }

 private:
  bool passedBy_ = false;
};

// Whether the scene's comic is passed by (false where there is none).
bool comicPassedBy(Engine& engine);

// True on the first run: the comic was never shown and no game is saved.
bool firstRun(const PrefStore& prefs);

// The skip controls: a tap anywhere on the comic (the mask control, shown from the first frame)
// or on the skip button hides the voice-over and opens the loading screen at once.
class SkipActive : public Behaviour {
 public:
  SkipActive();
  void start() override;
  void GotoMenu();

  ViewId Maskbtn, Skipbtn, Voice;
};

// The loading screen: shown while the next scene loads, which takes one frame, then the start
// scene opens. No fixed wait keeps the player from the menu.
class LevelLoader : public Behaviour {
 public:
  void start() override;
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
// names, in story order) and "seconds" (how long each stays, at the reader's own pace whatever
// the animation setting).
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

// The comic's narration music, on the view "Voice": it sounds from the comic's first frame until
// a skip silences it or it goes with the scene. Params: "clip".
class ComicVoice : public Behaviour {
 public:
  void configure(const LayoutParams& params) override;
  void start() override;
  void onDestroy() override;
  void silence();

 private:
  std::string clip_ = "comic_voice";
  VoiceId voice_ = 0;
};

}  // namespace gd
