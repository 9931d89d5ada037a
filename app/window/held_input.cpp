/*
 * Folds SDL events into a picture of what is down at this moment and copies that picture into a
 * frame on request. handle() changes the state one event at a time, and fill() only reads it, so a
 * key or finger is reported in each frame until its release event arrives. Positions are converted
 * to game screen points on arrival, with the letterbox passed alongside the event.
 */
#include "window/held_input.h"

#include <algorithm>

#include "window/output_points.h"

namespace gd {
namespace {

// Scancodes name physical keys, so the keyboard layout doesn't matter. Null means a key outside
// the table, which handle() skips.
const char* keyName(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LSHIFT:
      return "left shift";
    case SDL_SCANCODE_RSHIFT:
      return "right shift";
    case SDL_SCANCODE_UP:
      return "up arrow";
    case SDL_SCANCODE_LEFT:
      return "left arrow";
    case SDL_SCANCODE_RIGHT:
      return "right arrow";
    case SDL_SCANCODE_DOWN:
      return "down arrow";
    case SDL_SCANCODE_F2:
      return "F2";
    case SDL_SCANCODE_MENU:
    case SDL_SCANCODE_APPLICATION:
      return "menu";
    case SDL_SCANCODE_ESCAPE:
      return "escape";
    case SDL_SCANCODE_PAUSE:
      return "pause";
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return "return";
    default:
      return nullptr;
  }
}

const char* padButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "joystick button 0";
    case SDL_CONTROLLER_BUTTON_B:
      return "joystick button 1";
    case SDL_CONTROLLER_BUTTON_X:
      return "joystick button 2";
    case SDL_CONTROLLER_BUTTON_Y:
      return "joystick button 3";
    default:
      return nullptr;
  }
}

}  // namespace

HeldInput::~HeldInput() {
  // Pads are closed while the subsystem that owns them is still running.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void HeldInput::open() {
  if (opened_) return;
  // Set before the result is known, so a failed start is not tried again.
  opened_ = true;
  // Game pads that are already plugged in arrive as "device added" events.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// SDL repeats key-down events while a key is held; the search keeps each name in the list once, in
// order of pressing.
void HeldInput::hold(const std::string& name, bool down) {
  auto it = std::find(keys_.begin(), keys_.end(), name);
  if (down && it == keys_.end()) keys_.push_back(name);
  if (!down && it != keys_.end()) keys_.erase(it);
}

void HeldInput::handle(const SDL_Event& e, const Letterbox& box, SDL_Window* window,
                       SDL_Renderer* renderer) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const char* name = keyName(e.key.keysym.scancode)) hold(name, e.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        // In a removal event `which` is an instance id, while in an added event it is a device
        // index, hence the lookup through the joystick.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          // The erase invalidates `it`, so the loop must end here.
          break;
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = padButtonName(e.cbutton.button)) {
        hold(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION: {
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer, &ow, &oh);
      // Finger positions run from 0 to 1 across the window: 0.5 on an output 1080 wide is pixel
      // 540. A motion overwrites the finger's earlier point.
      fingers_[e.tfinger.fingerId] = box.toScreen(e.tfinger.x * ow, e.tfinger.y * oh);
      break;
    }
    case SDL_FINGERUP:
      fingers_.erase(e.tfinger.fingerId);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Motion and button events keep `which` in different union members, so the type picks the
      // one to read.
      const bool touchMade = e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                                       : e.button.which == SDL_TOUCH_MOUSEID;
      if (touchMade) break;
      if (e.type != SDL_MOUSEMOTION) {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      }
      float x = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x);
      float y = static_cast<float>(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
      // Mouse positions are in window points, and toScreen() expects output pixels: x 100 in an
      // 800-wide window with a 1600-wide output becomes 200.
      toOutput(window, renderer, x, y);
      mouse_ = box.toScreen(x, y);
      break;
    }
    default:
      break;
  }
}

// Touches are appended to those already in the frame, fingers by id and then the mouse, but the
// key list is replaced.
void HeldInput::fill(FrameInput& input) const {
  for (const auto& finger : fingers_) input.touches.push_back(finger.second);
  if (mouseDown_) input.touches.push_back(mouse_);
  input.heldKeys = keys_;
}

}  // namespace gd
