#pragma once
// A headless engine with the real "music" part in a start scene, a recording backend that knows
// a handful of clips, and a fresh GameManager and profile for every test.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "audio/game_manager.h"
#include "audio/music_script.h"
#include "audio/register_audio.h"
#include "platform/audio.h"
#include "platform/engine_fixture.h"
#include "profile/game_data.h"

namespace gd::testing {

inline std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(GD_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.files["parts/music.json"] = sourceFile("assets/parts/music.json");
    env.files["scenes/startscene.json"] = R"({"views": [{"include": "parts/music.json"}]})";
    env.files["scenes/bare.json"] = R"({"views": [{"name": "other"}]})";
    for (const char* scene : {"MainMenu", "LevelMenu", "level1"}) {
      env.files[std::string("scenes/") + scene + ".json"] = R"({"views": []})";
    }
  }
  void TearDown() override { env.engine.reset(); }

  // Starts the engine in `scene` (the start scene holds "music").
  Engine& start(const std::string& scene = "startscene") {
    Engine& e = env.start();
    e.platform().audio = &audio;
    session.emplace(e, profile);
    e.services().provide(profile);
    e.services().provide(*session);
    registerAudio(e);
    e.loadScene(scene);
    env.frames(1);
    return e;
  }
  GameManager& gm() { return *session->facade(); }
  MusicScript& player() {
    MusicScript* p = gm().player();
    EXPECT_NE(p, nullptr);
    return *p;
  }

  // Declared before the engine's fixture, so it outlives the player's last release.
  std::set<std::string, std::less<>> clips{"bg_music", "bg_music2", "bgmusic",
                                           "click",    "select",    "getcoin"};
  RecordingAudio audio{[this](std::string_view n) { return clips.count(n) > 0; }};
  EngineFixture env;
  GameData profile{&env.prefs};
  std::optional<GameManager::Session> session;
};

}  // namespace gd::testing
