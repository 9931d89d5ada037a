#pragma once
// The SDL window and renderer of the game: a portrait 9:16 window sized to the display,
// resizable and high-density aware, with the accelerated renderer where there is one and the
// software renderer otherwise.

#include <string>

#include <SDL.h>

namespace gd {

struct WindowRequest {
  bool hidden = false;    // screenshots: never shown
  bool software = false;  // skip the accelerated renderer
  bool fullscreen = false;
  int width = 0, height = 0;  // 0: fit the display
};

class SdlWindow {
 public:
  // The smallest window: as wide as a phone's page, so no text or control is smaller there.
  static constexpr int kMinimumWidth = 390, kMinimumHeight = 694;

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Sets the hints, starts SDL's video and opens the window; "" on success, else why not.
  std::string open(const WindowRequest& request);
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool vsync() const { return vsync_; }
  const char* rendererName() const;
  void toggleFullscreen();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool started_ = false;
};

}  // namespace gd
