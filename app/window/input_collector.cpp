/*
 * Gathers the events between two frames into one FrameInput, which take() hands over and resets.
 * Mouse and finger positions are turned into output pixels and then into game screen points before
 * they are stored. GameWindow lets this class try each event before its own shortcuts, so a true
 * result ends that event's handling there.
 */
#include "window/input_collector.h"

#include <optional>

#include "window/output_points.h"

namespace gd {
namespace {

std::optional<NavKey> navKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT:
      return NavKey::Left;
    case SDL_SCANCODE_RIGHT:
      return NavKey::Right;
    case SDL_SCANCODE_UP:
      return NavKey::Up;
    case SDL_SCANCODE_DOWN:
      return NavKey::Down;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      return NavKey::Press;
    default:
      return std::nullopt;
  }
}

}  // namespace

void InputCollector::configureHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// With down, up, down, up in one frame, both presses go out now and both releases wait in held_
// for the next. A release with no press gathered this frame goes out at once.
void InputCollector::press(bool down, ScreenPoint p) {
  if (down) {
    input_.downs.push_back(p);
  } else if (input_.downs.empty()) {
    input_.ups.push_back(p);
  } else {
    held_.push_back(p);
  }
}

bool InputCollector::handle(const SDL_Event& e, const Letterbox& box, SDL_Window* window,
                            SDL_Renderer* renderer) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
      toOutput(window, renderer, x, y);
      press(e.type == SDL_MOUSEBUTTONDOWN, box.toScreen(x, y));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer, &ow, &oh);
      press(e.type == SDL_FINGERDOWN, box.toScreen(e.tfinger.x * ow, e.tfinger.y * oh));
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      float x = static_cast<float>(e.motion.x), y = static_cast<float>(e.motion.y);
      toOutput(window, renderer, x, y);
      // Only the latest position survives when several motions arrive in a frame.
      input_.pointer = box.toScreen(x, y);
      return true;
    }
    case SDL_KEYDOWN:
      // Held arrows repeat, so the cursor runs along a row; a held Enter taps once.
      if (auto key = navKey(e.key.keysym.scancode);
          key && (!e.key.repeat || *key != NavKey::Press)) {
        input_.keys.push_back(*key);
        return true;
      }
      // A repeated Enter or Space also gets here and is dropped, and a held Escape goes back only
      // once.
      if (e.key.repeat) return false;
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        input_.back = true;
        return true;
      }
      return false;
    default:
      return false;
  }
}

FrameInput InputCollector::take() {
  FrameInput out = std::move(input_);
  input_ = {};
  // Set after the reset, which would otherwise wipe the held releases.
  input_.ups = std::move(held_);
  held_.clear();
  return out;
}

}  // namespace gd
