// The bare page: the least a page with the game's SDL renderer does before its first picture
// (SDL's video, a window on the canvas, the accelerated renderer, one cleared and filled frame
// presented), for the browser test to set the game's first picture against.

#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;
bool shown = false;

void frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 42, 26, 69, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 244, 197, 74, 255);
  const SDL_Rect stone{100, 200, 120, 120};
  SDL_RenderFillRect(renderer, &stone);
  SDL_RenderPresent(renderer);
  if (!shown) {
    shown = true;
    EM_ASM({ Module.firstFrameAt = performance.now(); });
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 390,
                                        844, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return 1;
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
