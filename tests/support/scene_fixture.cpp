/*
 * Drives a whole game session for a test. Seeds and set-up callbacks wait in their lists until
 * open() builds the session, which then receives the seeds, the callbacks and its first frame, in
 * that order. Once the session exists, new seeds and callbacks act on it at once. The taps,
 * clicks, frames and lookups all go through that session, so open() has to come before them.
 */
#include "support/scene_fixture.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "board/touch_game.h"
#include "game/snapshot.h"

namespace gd {

SceneFixture::~SceneFixture() = default;

// A seed holding neither value deletes its key, which lets seedDelete() share the queue with the
// two setters.
void SceneFixture::apply(const Seed& seed) {
  PrefStore& store = session_->prefs();
  if (seed.i) {
    store.SetInt(seed.key, *seed.i);
  } else if (seed.s) {
    store.SetString(seed.key, *seed.s);
  } else {
    store.DeleteKey(seed.key);
  }
}

void SceneFixture::seedInt(std::string_view key, int32_t value) {
  seeds_.push_back({std::string(key), value, std::nullopt});
  if (session_) apply(seeds_.back());
}

void SceneFixture::seedString(std::string_view key, std::string_view value) {
  seeds_.push_back({std::string(key), std::nullopt, std::string(value)});
  if (session_) apply(seeds_.back());
}

void SceneFixture::seedDelete(std::string_view key) {
  seeds_.push_back({std::string(key), std::nullopt, std::nullopt});
  if (session_) apply(seeds_.back());
}

void SceneFixture::whenOpened(std::function<void()> setUp) {
  if (session_) {
    setUp();
  } else {
    setUps_.push_back(std::move(setUp));
  }
}

void SceneFixture::open(std::string_view scene, SceneOptions options) {
  // The options count only when the session is built; a later call leaves them unread and loads
  // the scene in the session that exists.
  if (!session_) {
    SessionOptions so;
    so.prefsPath = options.prefsPath;
    so.seed = options.seed;
    so.scene = std::string(scene);
    so.echoLog = false;
    so.musicPlayer = options.musicPlayer;
    so.makeStore = options.makeStore;
    session_ = std::make_unique<GameSession>(std::move(so));
    // Seeds are applied in the order given, so the last one for a key wins, and the callbacks find
    // the store already seeded.
    for (const Seed& seed : seeds_) apply(seed);
    for (const auto& setUp : setUps_) setUp();
  } else {
    engine().loadScene(scene);
  }
  runFrames(1);
  // A fatal gtest failure returns from open() alone; the test body carries on after it.
  ASSERT_EQ(engine().sceneName(), std::string(scene)) << "scene did not open";
}

void SceneFixture::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) session_->frame(FrameInput{});
}

void SceneFixture::runSeconds(double seconds) {
  // Rounds up to whole frames. The 1e-6 keeps a span of exactly n frames from becoming n + 1
  // through floating-point error: a quotient of 30.0000000001 gives 30, while 30.6 gives 31.
  runFrames(static_cast<int>(std::ceil(seconds / Engine::kFrameSeconds - 1e-6)));
}

void SceneFixture::tapWorld(Vec3 world) {
  session_->tap(world);
}

void SceneFixture::tapCell(int x, int y) {
  auto centre = boardCellCentre(engine(), x, y);
  ASSERT_TRUE(centre) << "no board cell " << x << " " << y;
  tapWorld(*centre);
}

void SceneFixture::tapView(std::string_view name) {
  ViewId id = find(name);
  ASSERT_TRUE(id) << "no view " << name;
  tapWorld(engine().views().worldPosition(id));
}

void SceneFixture::click(std::string_view name) {
  ViewId id = find(name);
  ASSERT_TRUE(id) << "no control " << name;
  engine().click(id);
  runFrames(1);
}

TouchGame* SceneFixture::board() {
  return engine().findBehaviour<TouchGame>();
}

int32_t SceneFixture::cell(int x, int y) {
  TouchGame* b = board();
  // -1 means the scene has no board; x and y must lie within the grid.
  return b ? b->grid()[x][y] : -1;
}

std::vector<std::string> SceneFixture::sounds() {
  RecordingAudio* r = session_->recording();
  return r ? r->drainStarted() : std::vector<std::string>{};
}

bool SceneFixture::logged(std::string_view part) {
  bool found = false;
  // The log is drained whole even when an early line matches, so a test looking for two parts
  // should search one logLines() result itself.
  for (const std::string& line : logLines()) found = found || line.find(part) != std::string::npos;
  return found;
}

}  // namespace gd
