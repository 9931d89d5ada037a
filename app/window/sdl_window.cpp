/*
 * Brings up SDL video, one window and its renderer, and takes them down again. open() goes through
 * hints, video, window and renderer in that order and returns SDL's reason at the first failure.
 * Whatever was made by then stays in the members, and the destructor undoes just that, renderer
 * before window before video.
 */
#include "window/sdl_window.h"

#include <algorithm>
#include <cstring>

#include "window/input_collector.h"

namespace gd {
namespace {

bool headlessVideo() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::open(const WindowRequest& request) {
  InputCollector::configureHints();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const bool software = request.software || request.hidden;
  // The software renderer would otherwise still load the GPU stack for the window's surface.
  if (software || headlessVideo()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return std::string("cannot start SDL video: ") + SDL_GetError();
  }
  started_ = true;

  int w = request.width, h = request.height;
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    // Nine tenths of the usable height, within limits: 1000 gives 506 by 900, 1440 is cut to 720
    // by 1280, 700 is raised from 630 to 390 by 694.
    h = std::clamp(usable.h * 9 / 10, std::min(kMinimumHeight, usable.h), 1280);
    w = h * 9 / 16;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= request.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow("Glimmerdeep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
  // A smaller size asked for lowers the minimum with it, so 300 by 600 is not forced larger.
  SDL_SetWindowMinimumSize(window_, std::min(w, kMinimumWidth), std::min(h, kMinimumHeight));

  if (!software) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  // Reached both when software was chosen and when the accelerated renderer could not be made.
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) return std::string("cannot make a renderer: ") + SDL_GetError();
  SDL_RendererInfo info;
  // Read back from the renderer, since the request for vsync may not have been met.
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return "";
}

const char* SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
}

void SdlWindow::toggleFullscreen() {
  // The mask includes the plain fullscreen bit, so either kind of fullscreen counts and is left.
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace gd
