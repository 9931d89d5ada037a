#include "window/input_collector.h"

namespace gd {
namespace {

// Window coordinates (points) to output pixels: they differ on high-density screens.
void toOutput(SDL_Window* window, SDL_Renderer* renderer, float& x, float& y) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  if (ww > 0 && wh > 0) {
    x *= static_cast<float>(ow) / ww;
    y *= static_cast<float>(oh) / wh;
  }
}

}  // namespace

void InputCollector::configureHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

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
    case SDL_KEYDOWN:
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
  input_.ups = std::move(held_);
  held_.clear();
  return out;
}

}  // namespace gd
