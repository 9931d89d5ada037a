#pragma once
// Window coordinates (points) to output pixels: they differ on high-density screens.

#include <SDL.h>

namespace gd {

inline void toOutput(SDL_Window* window, SDL_Renderer* renderer, float& x, float& y) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  if (ww > 0 && wh > 0) {
    x *= static_cast<float>(ow) / ww;
    y *= static_cast<float>(oh) / wh;
  }
}

}  // namespace gd
