// The window's frame figures, each beside its lower bound, a bare SDL program with the same
// window and renderer: a full redraw of a busy game scene, a steady frame of it (whose still
// layers are kept drawn), and the frames of a merge (beside the full redraw's bound: its slides
// change the board under the buttons and labels). Launch figures are bench_launch's. Run with SDL_VIDEODRIVER=offscreen;
// "Software" runs use the software renderer (as screenshots do), "Accelerated" ones whatever
// accelerated renderer SDL finds.

#include <benchmark/benchmark.h>

#include <vector>

#include "driver/driver.h"
#include "window/game_window.h"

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

// The busy scene's window, drawn once; `frame` runs once per iteration.
template <class Frame>
void overBusyWindow(benchmark::State& state, bool accelerated, Frame&& frame) {
  gd::GameWindow window(gameOptions(accelerated));
  if (window.start() != 0) {
    state.SkipWithError("the window did not open");
    return;
  }
  makeBusy(window);
  window.draw();
  for (auto _ : state) frame(window);
  state.counters["items"] = static_cast<double>(window.drawer().itemCount());
  state.SetLabel(window.window().rendererName());
}

// One busy frame: the engine's frame, gathering the picture, drawing and presenting it.
void busyFrame(benchmark::State& state, bool accelerated) {
  overBusyWindow(state, accelerated, [](gd::GameWindow& window) {
    window.step({}, 1.0 / 60, true);
    window.present();
  });
}

// The frames of merges: a placement that merges three stones, then the frames of its slides,
// pop-up and counter until they are over (kMergeFrames), each gathered, drawn and presented;
// the board is set again off the clock for the next merge. One iteration is one frame.
void mergeFrame(benchmark::State& state, bool accelerated) {
  constexpr int kMergeFrames = 45;
  gd::GameWindow window(gameOptions(accelerated));
  if (window.start() != 0) {
    state.SkipWithError("the window did not open");
    return;
  }
  gd::Driver driver(window.session());
  auto merge = [&] {
    for (const char* line :
         {"set firstPlay int 1",
          "set jewMap str 2_0_0_0_0_1_0_6_0_0_0_2_0_0_0_0_4_0_0_0_0_5_0_0_0_0_3_0_0_0_0_3_0_0_0_0_",
          "set cjew int 3", "set cpreview int 2", "set score str 1200", "scene level1",
          "frames 30"}) {
      driver.handle(line);
    }
    window.draw();
    driver.handle("cell 5 2");
    driver.handle("cell 5 2");
  };
  merge();
  int frame = 0;
  for (auto _ : state) {
    if (frame == kMergeFrames) {
      state.PauseTiming();
      merge();
      frame = 0;
      state.ResumeTiming();
    }
    window.step({}, 1.0 / 60, false);
    window.present();
    ++frame;
  }
  state.SetLabel(window.window().rendererName());
}

// A full redraw of the busy frame: nothing kept from the frame before (as after a scroll, a
// panel opening or any change under the board), gathered, drawn and presented.
void fullFrame(benchmark::State& state, bool accelerated) {
  overBusyWindow(state, accelerated, [](gd::GameWindow& window) {
    window.drawer().invalidateLayer();
    window.draw();
    window.present();
  });
}

// A bare hidden window of the same size with the same renderer; `run(renderer)` does the
// measuring.
template <class Run>
void overBareWindow(benchmark::State& state, bool accelerated, Run&& run) {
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
    run(r);
    SDL_DestroyRenderer(r);
  }
  if (w) SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Texture* bareTexture(SDL_Renderer* r, int w, int h, const std::vector<uint32_t>& px,
                         SDL_BlendMode mode) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, mode);
  return t;
}

// The full redraw's lower bound: an opaque full-screen picture copied and as many blended
// sprites of a tile's size drawn over it as the busy frame has items.
void bareFullFrame(benchmark::State& state, bool accelerated) {
  overBareWindow(state, accelerated, [&state](SDL_Renderer* r) {
    constexpr int kItems = 84, kSide = 80;
    std::vector<uint32_t> sp(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i) {
      sp[i] = (i % kSide < kSide / 2 ? 0x80u : 0xffu) << 24 | 0x30a0e0u;
    }
    SDL_Texture* back = bareTexture(r, 720, 1280, std::vector<uint32_t>(720 * 1280, 0xff281840u),
                                    SDL_BLENDMODE_NONE);
    SDL_Texture* sprite = bareTexture(r, kSide, kSide, sp, SDL_BLENDMODE_BLEND);
    if (!back || !sprite) state.SkipWithError("no texture");
    for (auto _ : state) {
      SDL_RenderCopy(r, back, nullptr, nullptr);
      for (int i = 0; i < kItems; ++i) {
        const SDL_Rect dst{(i % 7) * 100 + 10, (i / 7) * 100 + 40, kSide, kSide};
        SDL_RenderCopy(r, sprite, nullptr, &dst);
      }
      SDL_RenderPresent(r);
    }
    if (sprite) SDL_DestroyTexture(sprite);
    if (back) SDL_DestroyTexture(back);
  });
}

// The steady frame's: clear the same window and present it.
void bareFrame(benchmark::State& state, bool accelerated) {
  overBareWindow(state, accelerated, [&state](SDL_Renderer* r) {
    for (auto _ : state) {
      SDL_SetRenderDrawColor(r, 30, 20, 50, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
    }
  });
}

BENCHMARK_CAPTURE(fullFrame, Software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bareFullFrame, Software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(busyFrame, Software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mergeFrame, Software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bareFrame, Software, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullFrame, Accelerated, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bareFullFrame, Accelerated, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(busyFrame, Accelerated, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mergeFrame, Accelerated, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bareFrame, Accelerated, true)->Unit(benchmark::kMicrosecond);

}  // namespace
