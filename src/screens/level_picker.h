#pragma once
// LevelPicker: the twenty level tiles of the level menu, laid out under the view "levelPicker".
// Each tile shows its number, the stars won there ("levelStar_" + level) and, while it is shut,
// a lock; tile 1, the endless game, shows its best score instead of stars. Level 1 is the endless
// game and level 2 the first quest, both open from the start; each further quest opens once the one
// before it is won ("levelPassed"). Tapping an open tile sets the level to play and loads it
// through the level menu's loadGameScene; a shut one says which level opens it.

#include <cstdint>
#include <string>

#include "platform/behaviour.h"

namespace gd {

class LevelPicker : public Behaviour {
 public:
  static constexpr int kColumns = 5;
  static constexpr float kSpacing = 0.95f;

  LevelPicker();
  void start() override;

  // Whether level `number` (1 .. 20) is open after `levelPassed` levels.
  static bool isOpen(int number, int32_t levelPassed);
  void openLevel(int number);
  // A score short enough for a tile: "9,999", "123k", "1.5M", "1B+".
  static std::string shortScore(int64_t score);

 private:
  void buildTile(int number, int32_t levelPassed);
  int32_t storedInt(const std::string& key) const;
  int64_t endlessBest() const;
};

}  // namespace gd
