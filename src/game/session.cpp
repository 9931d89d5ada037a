/*
 * Assembles a running game in dependency order: store, save folder, audio, random source and pad,
 * then the engine over raw pointers to them, then the bindings, the behaviour types and the first
 * scene. Each frame advances the clock the store reads and merges scripted keys into the input.
 * Teardown saves, then drops the engine ahead of the bindings.
 */
#include "game/session.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "audio/synth/synth.h"
#include "devtools/debug_labels.h"
#include "devtools/sandbox_pad_device.h"
#include "game/bindings.h"
#include "platform/assets.h"
#include "platform/calendar.h"
#include "platform/save_file.h"
#include "profile/daily.h"
#include "profile/save_transfer.h"
#include "rules/daily_board.h"
#include "screens/screen_ops.h"

namespace gd {

namespace {

// The folder holding the save file at `path`, as an absolute path where it can be followed.
std::string folderOfSave(const std::string& path) {
  const std::string folder = folderPart(path);
  char buf[PATH_MAX];
  // realpath fails when the folder does not exist, for example; the path is then returned as it
  // was given.
  return ::realpath(folder.c_str(), buf) ? std::string(buf) : folder;
}

}  // namespace

GameSession::GameSession(SessionOptions options) : device_(log_) {
  log_.setEcho(options.echoLog);
  std::string saveFolder;
  // makeStore wins over prefsPath, and an empty prefsPath means memory only. saveFolder is filled
  // only in the last branch, when a file path is known.
  if (options.makeStore) {
    prefs_ = options.makeStore(log_);
  } else if (options.prefsPath && options.prefsPath->empty()) {
    prefs_ = std::make_unique<PrefStore>(log_);
  } else {
    const auto path = options.prefsPath ? options.prefsPath : defaultPrefPath();
    // True only for the default path; a path given by the caller is not marked as the game's own.
    options.storeOptions.gamesOwnPath = !options.prefsPath;
    PrefOpenResult opened =
        path ? openPrefStore(*path, log_, options.storeOptions)
             : memoryOnlyStore(log_, PrefOpenResult::Status::MemoryOnly,
                               "prefs: no home folder to save in (HOME and XDG_DATA_HOME are "
                               "unset or relative, and the password database has none); "
                               "progress will not be saved this run",
                               "No home folder was found to save in. This run will not save your "
                               "progress.");
    prefs_ = std::move(opened.store);
    if (path) saveFolder = folderOfSave(*path);
  }
  saveFolder_ = std::make_unique<DesktopSaveFolder>(
      std::move(saveFolder), std::string(kSaveFormat) + "-", options.importFile, kSaveFileMaxBytes);
  // The store's time moves only with the seconds passed to frame, not with the wall clock.
  prefs_->setClock([this] { return playSeconds_; });
  if (options.audio) {
    audio_ = std::move(options.audio);
  } else {
    auto recording =
        std::make_unique<RecordingAudio>([names = synth::clipNames()](std::string_view name) {
          return std::find(names.begin(), names.end(), name) != names.end();
        });
    // The typed pointer is taken before the move, while the local still owns the object; audio_
    // then keeps it alive.
    recording_ = recording.get();
    audio_ = std::move(recording);
  }
  // seed_ keeps the value really used, so a run seeded from the clock can be repeated from seed().
  seed_ = options.seed
              ? options.seed
              : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random_.seed(seed_);
  if (options.pad) {
    pad_ = std::move(options.pad);
  } else {
    auto sandbox = std::make_unique<devtools::SandboxPadDevice>();
    sandboxPad_ = sandbox.get();
    pad_ = std::move(sandbox);
  }

  Platform platform;
  platform.prefs = prefs_.get();
  platform.audio = audio_.get();
  platform.log = &log_;
  platform.random = &random_;
  platform.device = &device_;
  platform.pad = pad_.get();
  platform.saveFolder = saveFolder_.get();
  platform.asset = [](std::string_view path) { return findAsset(path); };
  platform.listAssets = [](std::string_view prefix) { return listAssets(prefix); };
  engine_ = std::make_unique<Engine>(std::move(platform));
  // Needs the engine, because its constructor registers the game's objects with the engine's
  // services; behaviours built by openScene below look them up there.
  bindings_ = std::make_unique<GameBindings>(*prefs_, *engine_);
  registerGame(*engine_);
  // Has to be set before openScene, which reads it.
  musicPlayer_ = options.musicPlayer;
  if (options.debugLabels) devtools::DebugLabels::attach(*engine_);
  openScene(options.scene);
}

void GameSession::openScene(std::string_view name) {
  const auto scene = engine_->layouts().sceneName(name);
  const bool startChain = scene == "Comic" || scene == "Loading" || scene == "startscene";
  // The search for "music" prevents a second player: "MainMenu" builds one only if no such view
  // exists, while "Loading" leaves it to the start-up chain.
  if (musicPlayer_ && !startChain && !engine_->find("music")) {
    engine_->build(nlohmann::json{{"include", "parts/music.json"}}, {});
  }
  engine_->loadScene(name);
}

// Returns false and opens the main menu when readyDaily does not ready a board for today.
bool GameSession::openDaily() {
  const int32_t today = engine_->services().get<Calendar>().today();
  const bool open = readyDaily(engine_->services().get<GameData>(), *prefs_, today);
  // The board in the game's art set, as every way into a game from the menus shows it.
  if (open) screens::useGameArt(*engine_);
  openScene(open ? kDailyScene : "MainMenu");
  return open;
}

GameSession::~GameSession() {
  shutdown();
  engine_.reset();
  bindings_.reset();
}

void GameSession::frame(const FrameInput& input, double seconds) {
  // Advanced before the engine runs, so anything saved during this frame is timed at its end.
  playSeconds_ += seconds;
  if (scriptedKeys_.empty()) {
    engine_->frame(input, seconds);
    return;
  }
  FrameInput held = input;
  for (const std::string& key : scriptedKeys_) {
    // A key held both by the player and by the script is listed once: input "a" with scripted "a"
    // and "b" gives "a", "b".
    if (std::find(held.heldKeys.begin(), held.heldKeys.end(), key) == held.heldKeys.end()) {
      held.heldKeys.push_back(key);
    }
  }
  engine_->frame(held, seconds);
}

// Repeating a call changes nothing: a key is stored once, and releasing one that is not held is
// ignored.
void GameSession::holdKey(const std::string& name, bool down) {
  auto it = std::find(scriptedKeys_.begin(), scriptedKeys_.end(), name);
  if (down && it == scriptedKeys_.end()) scriptedKeys_.push_back(name);
  if (!down && it != scriptedKeys_.end()) scriptedKeys_.erase(it);
}

void GameSession::tap(Vec3 world) {
  // Projected once, so press and release share a screen point even if the camera moves in the
  // first frame. The tap advances game time by two default frames.
  const ScreenPoint p = engine_->camera().worldToScreen(world);
  FrameInput down;
  down.downs.push_back(p);
  frame(down);
  FrameInput up;
  up.ups.push_back(p);
  frame(up);
}

void GameSession::shutdown() {
  // The destructor calls this again after an explicit shutdown; the flag keeps the save to one.
  if (shutDown_) return;
  shutDown_ = true;
  prefs_->Save();
}

}  // namespace gd
