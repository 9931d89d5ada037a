/*
 * Builds the level tiles from stored progress and answers taps on them. start reads the number of
 * levels passed once and makes a tile for each level as a small layout tree, built under this
 * view. A tile's click carries its number back to openLevel, which checks the stored progress
 * again, then sets the level and hands over to LevelMenu. Numbers on tiles count from 1, while
 * cLevel and the star keys count from 0.
 */
#include "screens/level_picker.h"

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/decimal.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "rules/quest.h"
#include "screens/level_menu.h"
#include "screens/screen_ops.h"

namespace gd {

namespace {
constexpr int kStars = 3;
constexpr float kTileSize = 0.82f;
constexpr Color kShut{0.45f, 0.45f, 0.55f, 1};
constexpr Color kStarOff{0.3f, 0.3f, 0.4f, 0.8f};

std::string tileName(int number) {
  return "levelTile" + std::to_string(number);
}
}  // namespace

// Digits are cut off, never rounded up, so a tile does not claim more than was scored: 12,999
// gives "12k" and 1,290,000 gives 12 tenths, "1.2M". From 100 tenths on the decimal is dropped, so
// 12,345,678 gives "12M". A negative score counts as 0.
std::string LevelPicker::shortScore(int64_t score) {
  if (score < 0) score = 0;
  if (score < 10'000) return grouped(score);
  if (score < 1'000'000) return std::to_string(score / 1'000) + "k";
  const int64_t tenths = score / 100'000;
  if (tenths < 100) return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "M";
  // A billion is past any game played; the tile keeps its width.
  if (score >= 1'000'000'000) return "1B+";
  return std::to_string(score / 1'000'000) + "M";
}

int64_t LevelPicker::endlessBest() const {
  PrefStore* prefs = engine().platform().prefs;
  if (!prefs) return 0;
  // The best score is stored as text and parsed to 64 bits; text that does not parse is logged and
  // shown as 0 instead of stopping the menu.
  const std::string text = prefs->GetString(keys::kBestScore, "0");
  if (const std::optional<int64_t> best = parseInt64(text)) return *best;
  engine().log().warn("level picker: \"bestScore\" holds \"" + text +
                      "\", not a whole number; tile 1 shows 0");
  return 0;
}

LevelPicker::LevelPicker() {
  operation("openLevel", [this](const Invocation& how) {
    // An argument that is not a number is ignored.
    if (const std::optional<int32_t> n = parseCode(how.arg)) openLevel(*n);
  });
}

bool LevelPicker::isOpen(int number, int32_t levelPassed) {
  if (number < 1 || number > GameData::totalLevel) return false;
  // With levelPassed 4, level 5 is open and level 6 is shut. Levels up to kFirstQuest are open
  // even with nothing passed.
  return number <= kFirstQuest || number <= levelPassed + 1;
}

int32_t LevelPicker::storedInt(const std::string& key) const {
  PrefStore* prefs = engine().platform().prefs;
  return prefs ? prefs->GetInt(key, 0) : 0;
}

void LevelPicker::start() {
  const int32_t passed = storedInt(std::string(keys::kLevelPassed));
  for (int number = 1; number <= GameData::totalLevel; ++number) buildTile(number, passed);
}

void LevelPicker::buildTile(int number, int32_t levelPassed) {
  const bool open = isOpen(number, levelPassed);
  // Star keys count from 0, so tile 5 reads the stars stored for level 4.
  const int stars = storedInt(keys::levelStar(number - 1));
  const int column = (number - 1) % kColumns;
  const int row = (number - 1) / kColumns;
  // Columns are centred on the parent and rows go down from it: number 8 is column 2, row 1, which
  // puts it at x = 0, y = -0.95. Column 0 lies at x = -1.9.
  nlohmann::json tile = {
      {"name", tileName(number)},
      {"pos", {(column - (kColumns - 1) / 2.0) * kSpacing, -row * kSpacing}},
      {"sprite", {{"image", "ui_button_round"}, {"size", kTileSize}, {"order", 20}}},
      {"collider", true},
      {"click", "LevelPicker.openLevel:" + std::to_string(number)},
      {"children",
       {{{"name", "Label"},
         {"pos", {0, 0.08}},
         {"label",
          {{"text", std::to_string(number)},
           {"size", 0.3},
           {"color", {1, 1, 1, 1}},
           {"order", 22}}}}}}};
  // The endless game has no stars to win: its tile shows the best score instead. A shut tile
  // shows its lock where an open one shows its stars.
  if (number == 1) {
    tile["children"].push_back({{"name", "best"},
                                {"pos", {0, -0.19}},
                                {"label",
                                 {{"text", shortScore(endlessBest())},
                                  {"size", 0.14},
                                  {"color", {0.3, 0.13, 0.04, 1}},
                                  {"order", 23}}}});
  }
  // With 2 stars won, s = 0 and 1 are drawn in full colour and s = 2 in kStarOff. The factor (s -
  // 1) centres the three under the number.
  for (int s = 0; open && number != 1 && s < kStars; ++s) {
    const bool won = s < stars;
    tile["children"].push_back(
        {{"name", "star" + std::to_string(s + 1)},
         {"pos", {(s - 1) * 0.2, -0.24}},
         {"sprite",
          {{"image", "ui_star"},
           {"size", 0.18},
           {"order", 23},
           {"color", won ? nlohmann::json{1, 1, 1, 1}
                         : nlohmann::json{kStarOff.r, kStarOff.g, kStarOff.b, kStarOff.a}}}}});
  }
  // Only the look changes here: a shut tile keeps its collider and click, because the tap must
  // still reach openLevel to show the hint.
  if (!open) {
    tile["sprite"]["color"] = {kShut.r, kShut.g, kShut.b, kShut.a};
    tile["children"].push_back({{"name", "lock"},
                                {"pos", {0, -0.25}},
                                {"sprite", {{"image", "ui_lock"}, {"size", 0.18}, {"order", 24}}}});
  }
  engine().build(tile, self());
}

void LevelPicker::openLevel(int number) {
  GameManager::of(*this)->playSfx("click");
  if (!isOpen(number, storedInt(std::string(keys::kLevelPassed)))) {
    if (View* hint = engine().get(screens::labelIn(engine(), engine().find("pickerHint")))) {
      hint->label.text =
          "Win level " + std::to_string(number - 1) + " to open level " + std::to_string(number);
    }
    return;
  }
  // Must come before loadGameScene, which picks the scene from cLevel: tile 3 sets 2, and the
  // scene of level 3 opens.
  service<GameData>().cLevel = number - 1;
  if (LevelMenu* menu = engine().findBehaviour<LevelMenu>()) {
    menu->useGameArt();
    menu->loadGameScene();
  }
}

}  // namespace gd
