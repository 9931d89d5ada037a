#pragma once
// The lower bound of the window's figures: a bare SDL program that opens the game's window
// (720x1280, hidden, the same flags) and draws one cleared frame with the same renderer.

#include <SDL.h>

namespace gd::bench {

// Opens SDL video, the window and a renderer; draws and presents one frame; closes it all.
inline bool bareFrame(bool accelerated) {
  if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1,
                                  accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
             : nullptr;
  if (renderer) {
    SDL_SetRenderDrawColor(renderer, 30, 20, 50, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return renderer != nullptr;
}

}  // namespace gd::bench
