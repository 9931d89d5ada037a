#pragma once
// What the player holds down in the window, for the input test screen: the fingers and the left
// mouse button where they are, the keys of the test's table, and the four face buttons of any
// game pad (through SDL's game controller API) as "joystick button 0" to "3".

#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/input.h"
#include "window/letterbox.h"

namespace gd {

class HeldInput {
 public:
  HeldInput() = default;
  ~HeldInput();
  HeldInput(const HeldInput&) = delete;
  HeldInput& operator=(const HeldInput&) = delete;

  // Starts SDL's game controller support (once; later calls do nothing); without it only keys
  // and touches are held.
  void open();
  void handle(const SDL_Event& e, const Letterbox& box, SDL_Window* window, SDL_Renderer* renderer);
  // Adds what is held now to a frame's input.
  void fill(FrameInput& input) const;

 private:
  void hold(const std::string& name, bool down);

  bool opened_ = false;
  bool started_ = false;
  std::vector<SDL_GameController*> pads_;
  std::map<SDL_FingerID, ScreenPoint> fingers_;
  bool mouseDown_ = false;
  ScreenPoint mouse_;
  std::vector<std::string> keys_;
};

}  // namespace gd
