#pragma once
// A session for the rank and game-services tests (each with its own audio facade and sandbox
// provider), and the way into a scene through the main menu, so the profile loader has
// read the best score and started the sign-in as in play.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "audio/game_manager.h"
#include "progression/sandbox_score_services.h"
#include "support/scene_fixture.h"

namespace gd::test {

class ProgressTest : public SceneFixture {
 protected:
  SandboxScoreServices& sandbox() { return engine().services().get<SandboxScoreServices>(); }
  // The session's sandbox answers the next sign-ins so, from its first frame on.
  void scriptSignIns(std::vector<SandboxScoreServices::Answer> answers) {
    whenOpened([this, answers] { sandbox().scriptSignIns(answers); });
  }

  // The main menu first (profile loader, sign-in), then `scene`; the game without its script.
  void openVia(std::string_view scene) {
    seedInt("firstPlay", 1);
    open("MainMenu");
    open(scene);
  }
  void seedFlags(const std::vector<std::string>& flags) {
    for (const std::string& f : flags) seedInt(f, 1);
  }
  bool shown(std::string_view name) {
    ViewId id = find(name);
    return id && engine().views().activeInHierarchy(id);
  }
  static int count(const std::vector<std::string>& items, std::string_view item) {
    return static_cast<int>(std::count(items.begin(), items.end(), item));
  }
};

}  // namespace gd::test
