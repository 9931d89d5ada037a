#pragma once
// The game scene opened on a chosen board and tile slots, for the tests of combination,
// monsters, scoring and game over.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/touch_game.h"
#include "board_text.h"
#include "platform/pref_store.h"
#include "support/scene_fixture.h"

namespace gd::test {

class RulesScene : public SceneFixture {
 protected:
  // Opens "level1" on `rows` with `current` as the current tile (and a 1 after it).
  void openOn(const std::array<std::string_view, 6>& rows, int32_t current) {
    seedInt("firstPlay", 1);
    seedString("jewMap", jewMap(rows));
    seedInt("cjew", current);
    seedInt("cpreview", 1);
    open("level1");
    sounds();
  }
  // Both taps of a placement.
  void place(int x, int y) {
    tapCell(x, y);
    tapCell(x, y);
  }
  static std::string cellName(int x, int y) {
    return "jew_" + std::to_string(x) + "_" + std::to_string(y);
  }
  // The texts of the score pop-ups showing now (copies of the hidden templates).
  std::vector<std::string> popups() {
    std::vector<std::string> texts;
    for (const char* name : {"lbcScore0", "lbcScore1", "lbcScore2"}) {
      for (ViewId id : engine().views().findAll(name)) {
        if (std::ranges::count(board()->popupTemplates(), id) != 0) continue;
        texts.push_back(engine().get(id)->label.text);
      }
    }
    return texts;
  }
  bool played(const std::vector<std::string>& clips, std::string_view clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
};

}  // namespace gd::test
