#include "screens/level_menu.h"

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "screens/screen_ops.h"

namespace gd {

LevelMenu::LevelMenu() {
  operation("continueLevel01", [this](const Invocation&) { continueLevel01(); });
  operation("loadMainScene", [this](const Invocation&) { loadMainScene(); });
  operation("loadGameScene", [this](const Invocation&) { loadGameScene(); });
  operation("backMain", [this](const Invocation&) { backMain(); });
  operation("fadeIn", [this](const Invocation& how) { fadeIn(how.arg); });
  operation("loadnewlevel", [this](const Invocation& how) { loadnewlevel(how.arg); });
}

void LevelMenu::start() {
  StrtFade = screens::field(engine(), "StrtFade");
  Black = screens::field(engine(), "Black");
  PanelFade = screens::field(engine(), "PanelFade");

  GameData::getInstance().resetData();
  if (PrefStore* prefs = engine().platform().prefs) {
    GameData::mapType = prefs->GetInt(keys::kMapType, 2);
  }
  GameManager::getInstance()->playMusic("bg_music", false);
  screens::show(engine(), StrtFade, true);
  screens::show(engine(), PanelFade, false);
  screens::show(engine(), Black, false);
  after(screens::kCoverSeconds, [this] { screens::show(engine(), StrtFade, false); });
}

void LevelMenu::continueLevel01() {
  GameManager::getInstance()->playSfx("click");
  screens::fadeAlpha(engine(), PanelFade, 1, screens::kFadeSeconds, [this] {
    GameData& data = GameData::getInstance();
    const int32_t total = GameData::totalLevel;
    data.cLevel = data.levelPassed < total ? data.levelPassed : total - 1;
    fadeIn("level1");
    GameData::mapType = 1;
    GameManager::getInstance()->playMusic("bg_music2", false);
    if (PrefStore* prefs = engine().platform().prefs) prefs->SetInt(keys::kMapType, 1);
  });
}

void LevelMenu::loadMainScene() {
  GameManager::getInstance()->playSfx("click");
  screens::show(engine(), Black, true);
  after(screens::kCoverSeconds, [this] { engine().loadScene("MainMenu"); });
}

void LevelMenu::loadGameScene() {
  engine().loadScene(screens::levelScene(GameData::getInstance().cLevel + 1));
}

void LevelMenu::backMain() {
  GameManager::getInstance()->playSfx("click");
}

void LevelMenu::fadeIn(const std::string& levelname) {
  screens::fadeAlpha(engine(), PanelFade, 1, screens::kFadeSeconds,
                     [this, levelname] { engine().loadScene(levelname); });
}

void LevelMenu::loadnewlevel(const std::string& levelname) {
  engine().loadScene(levelname);
}

}  // namespace gd
