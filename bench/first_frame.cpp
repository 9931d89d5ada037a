// One launch of the player's window with sound (its intro comic, a new player), for bench_launch:
// prints "shown" the moment the first frame is presented, then opens the sound, waits until every
// effect and the scene's music are made (so the process's peak memory includes them) and quits.
#include <cstdio>

#include "window/game_window.h"

int main() {
  gd::AppOptions options;
  options.prefs = "";
  // The software renderer, as the bare program uses: the offscreen video driver's accelerated
  // one would load the GPU stack, which no phone's figure would include.
  options.software = true;
  gd::GameWindow window(options);
  if (window.start() != 0) return 1;
  window.draw();
  window.present();
  std::puts("shown");
  std::fflush(stdout);
  while (window.startSound()) {
    window.step({}, 1.0 / 60, false);
    SDL_Delay(2);
  }
  window.session().shutdown();
  return 0;
}
