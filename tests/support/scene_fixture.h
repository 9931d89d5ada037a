#pragma once
// SceneFixture: a whole game session over the headless engine, for tests of controllers.
//
// Use it as a gtest fixture (TEST_F) or as a member. The usual shape of a test:
//   seedInt("firstPlay", 1);           // store keys written before the scene opens
//   seedString("jewMap", boardText);
//   open("level1");                    // builds the session, runs the first frame
//   tapCell(2, 3); tapCell(2, 3);      // press and release in two frames, like the driver
//   runSeconds(0.5);                   // timers and tweens
//   EXPECT_EQ(cell(2, 3), 2);          // the board, views, store and sounds
//
// The store is memory-only unless prefsPath is given; the random source is seeded (seed 7
// unless told), so a test sees the same draws on every run. A persistent "music" player view
// is built before the scene, as the start scene does in play, so sound effects are recorded.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/session.h"
#include "platform/engine.h"
#include "profile/game_data.h"
#include "profile/round.h"

namespace gd {

class TouchGame;

struct SceneOptions {
  uint64_t seed = 7;
  std::string prefsPath;    // "" keeps the store in memory
  bool musicPlayer = true;  // build the persistent "music" view before the scene
  // A store of the test's own in place of the memory or file store.
  std::function<std::unique_ptr<PrefStore>(Log&)> makeStore;
};

class SceneFixture : public ::testing::Test {
 public:
  SceneFixture() = default;
  ~SceneFixture() override;

  // Store keys written before the scene opens (and after, straight to the store).
  void seedInt(std::string_view key, int32_t value);
  void seedString(std::string_view key, std::string_view value);
  void seedDelete(std::string_view key);
  // Runs `set-up` on the session before its first frame (at once when it is already open), for
  // the session's own services: a sandbox's scripted answers.
  void whenOpened(std::function<void()> setUp);

  // Creates the session (once), applies the seeded keys, loads `scene` and runs one frame.
  // Opening again loads the scene anew in the same session, as a reload does.
  void open(std::string_view scene, SceneOptions options = {});

  void runFrames(int frames);
  void runSeconds(double seconds);
  // Press in one frame, release in the next, at a world point.
  void tapWorld(Vec3 world);
  // tapWorld at the centre of board cell (x, y); fails the test when there is no board.
  void tapCell(int x, int y);
  // tapWorld at the world position of the named view.
  void tapView(std::string_view name);
  // Clicks a control by name (its binding runs in the next frame).
  void click(std::string_view name);

  Engine& engine() { return session_->engine(); }
  GameSession& session() { return *session_; }
  PrefStore& prefs() { return session_->prefs(); }
  // The session's player profile.
  GameData& profile() { return engine().services().get<GameData>(); }
  // The game the open game scene plays.
  Round& round() { return engine().services().get<Round>(); }
  // The scene's board controller; nullptr when it has none.
  TouchGame* board();
  int32_t cell(int x, int y);
  ViewId find(std::string_view name) { return engine().find(name); }
  View* view(std::string_view name) { return engine().get(engine().find(name)); }
  std::vector<ViewId> tagged(std::string_view tag) { return engine().views().findAllByTag(tag); }
  Vec3 worldOf(std::string_view name) { return engine().views().worldPosition(find(name)); }
  // The sound clips started since the last call.
  std::vector<std::string> sounds();
  // The log lines since the last call.
  std::vector<std::string> logLines() { return session_->log().drain(); }
  // Whether any log line since the last drain contains `part` (drains the log).
  bool logged(std::string_view part);

 private:
  struct Seed {
    std::string key;
    std::optional<int32_t> i;
    std::optional<std::string> s;  // neither: delete
  };
  void apply(const Seed& seed);
  std::unique_ptr<GameSession> session_;
  std::vector<Seed> seeds_;
  std::vector<std::function<void()>> setUps_;
};

}  // namespace gd
