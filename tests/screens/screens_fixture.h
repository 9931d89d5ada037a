#pragma once
// The scene fixture (every test has its own session, so its own audio manager and profile
// loader), and a few helpers for the screens: the back key, visibility by name, switches.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "audio/game_manager.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "support/scene_fixture.h"

namespace gd::testing {

class ScreensTest : public SceneFixture {
 protected:
  // The game scene without its scripted first game.
  void openGame() {
    seedInt("firstPlay", 1);
    open("level1");
  }
  void pressBack() {
    FrameInput in;
    in.back = true;
    session().frame(in);
  }
  bool shown(std::string_view name) {
    ViewId id = find(name);
    return id && engine().views().activeInHierarchy(id);
  }
  // A control the layout does not carry, bound like the layout's own ("MainMenu.OnClick").
  void addControl(const std::string& name, const std::string& binding) {
    engine().build({{"name", name}, {"click", binding}}, {});
  }
  bool heard(const std::vector<std::string>& clips, std::string_view clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
  GameData& data() { return profile(); }
};

}  // namespace gd::testing
