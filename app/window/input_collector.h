#pragma once
// Turns SDL's mouse, touch and key events into the game's FrameInput: presses and releases at
// points of the letterboxed game screen, and the back key (Escape, or a phone's back button).
//
// SDL can report a touch twice, once as a finger and once as a made-up mouse event; only real
// mouse events and finger events count. A release that arrives in the same frame as a press is
// held for the next frame, so every tap is a press in one frame and a release in a later one.

#include <SDL.h>

#include "platform/input.h"
#include "window/letterbox.h"

namespace gd {

class InputCollector {
 public:
  // Asks SDL not to turn touches into mouse events or the other way round; call before SDL_Init.
  static void configureHints();

  // Returns true when the event was game input.
  bool handle(const SDL_Event& event, const Letterbox& box, SDL_Window* window,
              SDL_Renderer* renderer);
  // The input gathered since the last call; held releases move into the next frame.
  FrameInput take();
  bool pending() const { return !input_.empty() || !held_.empty(); }

 private:
  void press(bool down, ScreenPoint p);

  FrameInput input_;
  std::vector<ScreenPoint> held_;
};

}  // namespace gd
