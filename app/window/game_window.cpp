#include "window/game_window.h"

#include <algorithm>
#include <iostream>

#include "window/screenshot.h"
#include "window/script.h"
#include "window/sdl_audio.h"

namespace gd {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kNoticeSeconds = 8, kNoticeFade = 1;
constexpr int kIdleWaitMs = 100;
constexpr double kLongestStep = 0.25;  // a stalled window must not jump the game far ahead

}  // namespace

GameWindow::~GameWindow() {
  drawer_.reset();
  session_.reset();  // commits the store
}

int GameWindow::start() {
  WindowRequest request;
  request.hidden = options_.screenshot.has_value();
  request.software = options_.software;
  request.fullscreen = options_.fullscreen;
  if (request.hidden) {
    request.width = 720;
    request.height = 1280;
  }
  if (const std::string why = window_.open(request); !why.empty()) {
    std::cerr << "glimmerdeep: " << why << "\n";
    return 1;
  }

  SessionOptions so;
  so.prefsPath = options_.prefs;
  so.seed = options_.seed;
  so.scene = options_.scene.value_or("Comic");
  // Screenshots are silent: no sound device to open, the clips are only recorded.
  // The backend logs only while it opens the device, so a log of its own serves.
  Log audioLog;
  if (!options_.screenshot) so.audio = makeSdlAudio(audioLog);
  session_ = std::make_unique<GameSession>(std::move(so));
  if (options_.scene && !session_->engine().hasScene(*options_.scene)) {
    std::cerr << "glimmerdeep: no scene \"" << *options_.scene << "\"\n";
    return 2;
  }
  session_->device().setUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  drawer_ = std::make_unique<SceneDrawer>(window_.renderer(), session_->log());
  session_->frame({});
  if (options_.script) {
    if (const std::string why = runScript(*session_, *options_.script); !why.empty()) {
      std::cerr << "glimmerdeep: " << why << "\n";
      return 1;
    }
  }
  session_->log().drain();
  return 0;
}

Letterbox GameWindow::letterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  const Camera& camera = session_->engine().camera();
  return Letterbox::fit(w, h, camera.screenWidth, camera.screenHeight);
}

void GameWindow::draw() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  lastDigest_ = drawer_->collect(session_->engine(), letterbox(), w, h);
  paint();
}

void GameWindow::paint() {
  const float alpha = static_cast<float>(
      std::clamp((kNoticeSeconds + kNoticeFade - noticeTime_) / kNoticeFade, 0.0, 1.0));
  drawer_->render(session_->storeProblem(), alpha);
}

bool GameWindow::step(const FrameInput& input, double seconds, bool force) {
  session_->frame(input, seconds);
  session_->log().drain();  // the lines went to standard error; nobody reads them back here
  if (!awake_ && session_->device().keepAwakeCalls() > 0) {
    SDL_DisableScreenSaver();
    awake_ = true;
  }
  const bool noticeShown =
      !session_->storeProblem().empty() && noticeTime_ < kNoticeSeconds + kNoticeFade + kFrame;
  noticeTime_ += seconds;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  const uint64_t digest = drawer_->collect(session_->engine(), letterbox(), w, h);
  if (!force && !noticeShown && digest == lastDigest_) return false;
  lastDigest_ = digest;
  paint();
  return true;
}

bool GameWindow::handleEvent(const SDL_Event& e) {
  if (input_.handle(e, letterbox(), window_.window(), window_.renderer())) return true;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      running_ = false;
      return true;
    case SDL_KEYDOWN:
      if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
        window_.toggleFullscreen();
        dirty_ = true;
        return true;
      }
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        dirty_ = true;
      }
      return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      drawer_->invalidateLayer();
      dirty_ = true;
      return true;
    default:
      return false;
  }
}

int GameWindow::run() {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int stillFrames = 0;
  while (running_ && !session_->device().quitRequested()) {
    SDL_Event e;
    // A still picture and no input: sleep until something happens or a tenth of a second
    // passes (the game's timers still need to run now and then).
    if (stillFrames > 2 && !input_.pending() && SDL_WaitEventTimeout(&e, kIdleWaitMs)) {
      handleEvent(e);
    }
    while (SDL_PollEvent(&e)) handleEvent(e);
    if (!running_) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = std::min((now - last) / freq, kLongestStep);
    last = now;
    const bool drawn = step(input_.take(), seconds, dirty_);
    dirty_ = false;
    if (drawn) {
      present();
      stillFrames = 0;
    } else {
      ++stillFrames;
    }
    // Without vsync (or when nothing was presented) hold the frame to 1/60 s.
    if (!drawn || !window_.vsync()) {
      const double spent = (SDL_GetPerformanceCounter() - now) / freq;
      if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000));
    }
  }
  session_->shutdown();
  return 0;
}

int GameWindow::screenshot() {
  for (int i = 0; i < options_.frames && !session_->device().quitRequested(); ++i) {
    session_->frame({}, kFrame);
  }
  session_->log().drain();
  draw();
  // The picture is in the window now: its textures can go before the file is written.
  drawer_.reset();
  const bool saved = saveScreenshot(window_.renderer(), *options_.screenshot, session_->log());
  session_->shutdown();
  return saved ? 0 : 1;
}

int runWindow(const AppOptions& options) {
  GameWindow window(options);
  if (const int code = window.start(); code != 0) return code;
  return options.screenshot ? window.screenshot() : window.run();
}

}  // namespace gd
