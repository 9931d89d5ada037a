#pragma once
// The desktop front end: one GameSession drawn in an SDL window. It runs the engine once a
// frame with the player's input, draws the scene, paces frames to the display (or 60 a second),
// and sleeps while the picture stands still and nobody touches anything.

#include <memory>
#include <string>

#include "game/session.h"
#include "options.h"
#include "window/input_collector.h"
#include "window/scene_drawer.h"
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
  // Runs the requested frames at 1/60 s each, draws one picture and saves it.
  int screenshot();

  // One engine frame and, when the picture changed (or `force`), one drawn frame.
  // Returns true when something was drawn.
  bool step(const FrameInput& input, double seconds, bool force);
  // Draws the scene as it stands, without presenting it.
  void draw();
  void present() { SDL_RenderPresent(window_.renderer()); }
  GameSession& session() { return *session_; }
  SdlWindow& window() { return window_; }

 private:
  Letterbox letterbox() const;
  void paint();
  bool handleEvent(const SDL_Event& e);

  AppOptions options_;
  SdlWindow window_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<SceneDrawer> drawer_;
  InputCollector input_;
  uint64_t lastDigest_ = 0;
  bool dirty_ = true;
  bool running_ = true;
  double noticeTime_ = 0;  // seconds the store notice has been up
  bool awake_ = false;
};

}  // namespace gd
