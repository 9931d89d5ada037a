// The window's figures, each beside its lower bound, a bare SDL program with the same window and
// renderer: start-up to the first drawn frame of the game scene, and the CPU time of one frame
// of a busy game scene. Run with SDL_VIDEODRIVER=offscreen; "Software" runs use the software
// renderer (as screenshots do), "Accelerated" ones whatever accelerated renderer SDL finds.

#include <benchmark/benchmark.h>

#include "driver/driver.h"
#include "window/game_window.h"
#include "window_bare.h"

namespace {

gd::AppOptions gameOptions(bool accelerated) {
  gd::AppOptions o;
  o.prefs = "";
  o.seed = 3;
  o.scene = "level1";
  // A screenshot window is hidden and drawn in software; without one the window is the
  // player's, accelerated where SDL can.
  if (!accelerated) o.screenshot = "unused.png";
  return o;
}

// Numbers, monsters, relics, items in stock and tiles on hold.
void makeBusy(gd::GameWindow& window) {
  gd::Driver driver(window.session());
  for (const char* line :
       {"set firstPlay int 1",
        "set jewMap str 1_2_0_1001_3_200_4_0_5_2_0_201_0_6_1001_0_7_0_8_0_3_202_0_1_2_1001_0_4_9_"
        "0_0_10_1_0_5_3_",
        "set cjew int 6", "set cpreview int 2", "set ready1 int 4", "set ready2 int 101",
        "set nAllFit int 1", "set nBomb int 1", "set nShove int 1", "set coin str 1250",
        "scene level1", "frames 120"}) {
    driver.handle(line);
  }
}

void startup(benchmark::State& state, bool accelerated) {
  for (auto _ : state) {
    gd::GameWindow window(gameOptions(accelerated));
    if (window.start() != 0) {
      state.SkipWithError("the window did not open");
      return;
    }
    window.draw();
    window.present();
    state.PauseTiming();
    state.SetLabel(window.window().rendererName());
    state.ResumeTiming();
  }
}

void bareStartup(benchmark::State& state, bool accelerated) {
  for (auto _ : state) {
    if (!gd::bench::bareFrame(accelerated)) {
      state.SkipWithError("no window");
      return;
    }
  }
}

// One busy frame: the engine's frame, gathering the picture, drawing and presenting it.
void busyFrame(benchmark::State& state, bool accelerated) {
  gd::GameWindow window(gameOptions(accelerated));
  if (window.start() != 0) {
    state.SkipWithError("the window did not open");
    return;
  }
  makeBusy(window);
  window.draw();
  for (auto _ : state) {
    window.step({}, 1.0 / 60, true);
    window.present();
  }
  state.SetLabel(window.window().rendererName());
}

// The bare frame: clear the same window and present it.
void bareFrame(benchmark::State& state, bool accelerated) {
  if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* w = SDL_CreateWindow(
      "bare", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r =
      w ? SDL_CreateRenderer(w, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
        : nullptr;
  if (!r) {
    state.SkipWithError("no renderer");
  } else {
    for (auto _ : state) {
      SDL_SetRenderDrawColor(r, 30, 20, 50, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
  }
  if (w) SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK_CAPTURE(startup, Software, false)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(bareStartup, Software, false)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(busyFrame, Software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bareFrame, Software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(startup, Accelerated, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(bareStartup, Accelerated, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(busyFrame, Accelerated, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bareFrame, Accelerated, true)->Unit(benchmark::kMicrosecond);

}  // namespace
