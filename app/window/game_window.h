#pragma once
// The desktop front end: one GameSession drawn in an SDL window. It runs the engine once a
// frame with the player's input, draws the scene, paces frames to the display (or 60 a second),
// and sleeps while the picture stands still and nobody touches anything.

#include <memory>
#include <string>

#include "game/session.h"
#include "options.h"
#include "window/held_input.h"
#include "window/input_collector.h"
#include "window/scene_drawer.h"
#include "window/sdl_audio.h"
#include "window/sdl_window.h"

namespace gd {

class GameWindow {
 public:
  explicit GameWindow(const AppOptions& options) : options_(options) {}
  ~GameWindow();

  // Opens the window and the game and runs its first frame (and the start-up script).
  // Returns the exit code to stop with on failure (a message is printed), or 0.
  int start();
  // The interactive loop, until the window closes or the game quits. Returns the exit code.
  int run();
  // One pass of the loop: the pending events, one engine frame and, when the picture changed,
  // one presented frame (true). The browser calls it once an animation frame.
  bool tick();
  bool finished() const { return !running_ || session_->device().quitRequested(); }
  // The back key for the next frame, from outside SDL's events (the browser's history).
  void pressBack() { backPending_ = true; }
  // Runs the requested frames at 1/60 s each, draws one picture and saves it.
  int screenshot();

  // One engine frame and, when the picture changed (or `force`), one drawn frame.
  // Returns true when something was drawn.
  bool step(const FrameInput& input, double seconds, bool force);
  // Draws the scene as it stands, without presenting it.
  void draw();
  void present();
  // Opens the sound (the first call, once the first frame is shown), then takes in the clips
  // made since; call once a frame after presenting. True while clips are still being made.
  bool startSound();
  GameSession& session() { return *session_; }
  // The notice over the game, shown for as long as it holds: the store's (saving does not
  // work, and why), or one the front end shows instead (the browser's second tab, a save the
  // browser refused).
  void showNotice(std::string text);
  std::string notice() const { return notice_.empty() ? session_->notice() : notice_; }
  SdlWindow& window() { return window_; }
  SceneDrawer& drawer() { return *drawer_; }
  // Where the game's screen lies in the window now, with room under it for the notice.
  Letterbox letterbox() const;
  // The part of the window that nothing covers (a phone's notch, its home bar), as shares of the
  // window's width and height in from each edge: the game's screen keeps inside it. None on the
  // desktop.
  void setSafeArea(SafeInsets shares);

 private:
  void paint();
  bool handleEvent(const SDL_Event& e);

  AppOptions options_;
  SdlWindow window_;
  std::unique_ptr<GameSession> session_;
  WindowAudio* audio_ = nullptr;  // owned by the session; none for screenshots
  std::unique_ptr<SceneDrawer> drawer_;
  InputCollector input_;
  HeldInput held_;
  uint64_t lastDigest_ = 0;
  bool dirty_ = true;
  bool running_ = true;
  std::string notice_;
  std::string shownNotice_;  // the saving notice in the last picture
  SafeInsets safeShares_;
  bool awake_ = false;
  bool backPending_ = false;
  bool presented_ = false;  // tick() has presented a picture
  Uint64 last_ = 0;         // performance counter at the last engine frame
};

}  // namespace gd
