#include "window/game_window.h"

#include <algorithm>
#include <iostream>

#include "replay/replay_link.h"
#include "window/desktop_motion.h"
#include "window/screenshot.h"
#include "window/script.h"
#include "window/sdl_audio.h"
#ifdef __EMSCRIPTEN__
#include "web/web_page.h"
#endif

namespace gd {
namespace {

constexpr double kFrame = 1.0 / 60;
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
  if (options_.windowWidth > 0) {
    request.width = options_.windowWidth;
    request.height = options_.windowHeight;
  } else if (request.hidden) {
    request.width = 720;
    request.height = 1280;
  }
  if (const std::string why = window_.open(request); !why.empty()) {
    std::cerr << "glimmerdeep: " << why << "\n";
    return 1;
  }

  SessionOptions so;
  so.prefsPath = options_.prefs;
  so.storeOptions.readOnly = options_.readOnly;
  so.seed = options_.seed;
  // Started to import a file: its summary and question come first; a replay opens over the
  // main menu.
  so.scene = options_.scene.value_or(options_.importFile ? "SaveFile"
                                     : options_.replay   ? "MainMenu"
                                                         : "Comic");
  so.importFile = options_.importFile;
#ifdef __EMSCRIPTEN__
  // The page copies the save folder to IndexedDB file by file after each commit.
  so.storeOptions.journal = PrefStoreOptions::Journal::Rollback;
#endif
  so.pad = std::make_unique<DesktopPadDevice>();
  so.debugLabels = options_.debugLabels;
  // Screenshots are silent: no sound device to open, the clips are only recorded.
  if (!options_.screenshot) {
    auto audio = makeSdlAudio();
    audio_ = audio.get();
    so.audio = std::move(audio);
  }
  session_ = std::make_unique<GameSession>(std::move(so));
  if (options_.scene && !session_->engine().hasScene(*options_.scene)) {
    std::cerr << "glimmerdeep: no scene \"" << *options_.scene << "\"\n";
    return 2;
  }
  session_->device().setUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  session_->device().setShareAddress(options_.shareAddress);
  session_->device().setSharer([](const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0 ? Device::Shared::Copied
                                                   : Device::Shared::Failed;
  });
  session_->device().setReducedMotion(options_.reducedMotion || desktopAnimationsOff());
  drawer_ = std::make_unique<SceneDrawer>(window_.renderer(), session_->log());
  // The player's window shows its first picture sooner with rough art, drawn properly over the
  // next frames; a screenshot is drawn properly at once.
  drawer_->hurry(!options_.screenshot);
  if (options_.daily) session_->openDaily();
  if (options_.replay) openReplayLink(session_->engine(), *options_.replay);
  session_->frame({});
  if (options_.script) {
    if (const std::string why = runScript(*session_, *options_.script); !why.empty()) {
      std::cerr << "glimmerdeep: " << why << "\n";
      return 1;
    }
  }
  session_->log().drain();
  last_ = SDL_GetPerformanceCounter();
  return 0;
}

void GameWindow::showNotice(std::string text) {
  notice_ = std::move(text);
  dirty_ = true;
}

Letterbox GameWindow::letterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  const Camera& camera = session_->engine().camera();
  const std::string text = notice();
  const float below =
      text.empty() || !drawer_ ? 0 : drawer_->noticeHeight(text, camera.screenWidth);
  const SafeInsets& k = safeShares_;
  const SafeInsets safe{k.top * h, k.right * w, k.bottom * h, k.left * w};
  return Letterbox::fit(w, h, camera.screenWidth, camera.screenHeight, below, safe);
}

void GameWindow::setSafeArea(SafeInsets shares) {
  auto share = [](float v) { return std::clamp(v, 0.0f, 0.4f); };
  const SafeInsets now{share(shares.top), share(shares.right), share(shares.bottom),
                       share(shares.left)};
  if (now.top == safeShares_.top && now.right == safeShares_.right &&
      now.bottom == safeShares_.bottom && now.left == safeShares_.left) {
    return;
  }
  safeShares_ = now;
  dirty_ = true;
}

void GameWindow::draw() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  lastDigest_ = drawer_->collect(session_->engine(), letterbox(), w, h);
  paint();
}

void GameWindow::present() {
  SDL_RenderPresent(window_.renderer());
  drawer_->hurry(false);
}

void GameWindow::paint() {
  shownNotice_ = notice();
  drawer_->render(shownNotice_);
}

bool GameWindow::step(const FrameInput& input, double seconds, bool force) {
  session_->frame(input, seconds);
  session_->log().drain();  // the lines went to standard error; nobody reads them back here
  if (!awake_ && session_->device().keepAwakeCalls() > 0) {
    SDL_DisableScreenSaver();
    awake_ = true;
  }
  const bool noticeChanged = notice() != shownNotice_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  const uint64_t digest = drawer_->collect(session_->engine(), letterbox(), w, h);
  if (!force && !noticeChanged && digest == lastDigest_) return false;
  lastDigest_ = digest;
  paint();
  return true;
}

bool GameWindow::handleEvent(const SDL_Event& e) {
  held_.handle(e, letterbox(), window_.window(), window_.renderer());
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
    case SDL_APP_WILLENTERBACKGROUND:
      session_->prefs().Save();  // a paused app may never come back
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) session_->prefs().Save();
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

bool GameWindow::startSound() {
  if (!audio_) return false;
  // The first frame is on screen: only now are the device opened and the clips made.
  audio_->open(session_->log());
  return audio_->poll();
}

bool GameWindow::tick() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
  if (!running_) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds =
      std::min((now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()), kLongestStep);
  last_ = now;
  FrameInput input = input_.take();
  held_.fill(input);
  input.back = input.back || backPending_;
  backPending_ = false;
  const bool drawn = step(input, seconds, dirty_);
  dirty_ = false;
  if (drawn) present();
  // Not in the pass that presents the first picture: a browser shows it only once the pass
  // returns, and opening the sound or the game pads (which arrive as they would at any time,
  // as "device added" events) there would hold it back.
  if (presented_) {
    held_.open();
    startSound();
  }
  presented_ = presented_ || drawn;
  return drawn;
}

int GameWindow::run() {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  int stillFrames = 0;
  while (!finished()) {
    SDL_Event e;
    // A still picture and no input: sleep until something happens or a tenth of a second
    // passes (the game's timers still need to run now and then).
    if (stillFrames > 2 && !input_.pending() && SDL_WaitEventTimeout(&e, kIdleWaitMs)) {
      handleEvent(e);
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const bool drawn = tick();
    stillFrames = drawn ? 0 : stillFrames + 1;
    // Without vsync (or when nothing was presented) hold the frame to 1/60 s.
    if (!drawn || !window_.vsync()) {
      const double spent = (SDL_GetPerformanceCounter() - start) / freq;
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
  drawer_->drawOnce();
  draw();
  // The picture is in the window now: its textures can go before the file is written.
  drawer_.reset();
  const bool saved = saveScreenshot(window_.renderer(), *options_.screenshot, session_->log());
  session_->shutdown();
  return saved ? 0 : 1;
}

int runWindow(const AppOptions& options) {
#ifdef __EMSCRIPTEN__
  if (!options.screenshot) return runInPage(options);
#endif
  GameWindow window(options);
  if (const int code = window.start(); code != 0) return code;
  return options.screenshot ? window.screenshot() : window.run();
}

}  // namespace gd
