/*
 * Runs the menu between the main menu and a game: it uncovers the screen, words the continue
 * control by whether a game is saved, and leads on to a scene. Continuing goes through two chained
 * fades, while a level chosen elsewhere goes through loadGameScene, which reads the level from
 * GameData. That level must therefore be set before the call.
 */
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
  StrtFade = engine().need("StrtFade");
  Black = engine().need("Black");
  PanelFade = engine().need("PanelFade");

  service<GameData>().resetData();
  if (PrefStore* prefs = engine().platform().prefs) {
    // 2 is the map type used when none has been stored.
    service<GameData>().mapType = prefs->GetInt(keys::kMapType, 2);
  }
  GameManager::of(*this)->playMusic("bg_music", false);
  screens::uncover(engine(), StrtFade, screens::kCoverSeconds);
  screens::show(engine(), PanelFade, false);
  screens::show(engine(), Black, false);
  showWhatContinues();
}

void LevelMenu::continueLevel01() {
  GameManager::of(*this)->playSfx("click");
  // Half-way down in the first fade, the rest in the second: the screen darkens for both
  // seconds instead of standing black through the second.
  screens::fadeAlpha(engine(), PanelFade, kFirstFadeAlpha, screens::kFadeSeconds, [this] {
    // This starts the second fade and returns, so the endless game is readied and the music
    // changed while the screen darkens; level1 loads when that fade ends.
    fadeIn("level1");
    screens::readyEndlessGame(engine());
    GameManager::of(*this)->playMusic("bg_music2", false);
  });
}

void LevelMenu::useGameArt() {
  screens::useGameArt(engine());
}

// "Continue" only over a saved game; without one the same control starts a new game.
void LevelMenu::showWhatContinues() {
  const PrefStore* prefs = engine().platform().prefs;
  // An empty board string means no saved game, and so does a platform without a preference store.
  const bool saved = prefs && !prefs->GetString(keys::kJewMap).empty();
  if (View* label = engine().get(screens::labelIn(engine(), engine().find("continueLevel01")))) {
    label->label.text = saved ? "Continue" : "New game";
  }
  if (View* intro = engine().get(engine().find("intro"))) {
    intro->label.text = saved ? kSavedIntro : kFreshIntro;
  }
}

void LevelMenu::loadMainScene() {
  GameManager::of(*this)->playSfx("click");
  screens::show(engine(), Black, true);
  // The scene change waits for the cover time, so the black view is up before the menu goes.
  after(screens::kCoverSeconds, [this] { engine().loadScene("MainMenu"); });
}

void LevelMenu::loadGameScene() {
  // cLevel counts from 0 and scene numbers from 1: cLevel 4 opens the scene of level 5.
  engine().loadScene(screens::levelScene(service<GameData>().cLevel + 1));
}

void LevelMenu::backMain() {
  GameManager::of(*this)->playSfx("click");
}

void LevelMenu::fadeIn(const std::string& levelname) {
  // The name is captured by copy because the callback runs after this call has returned and its
  // argument may be gone.
  screens::fadeAlpha(engine(), PanelFade, 1, screens::kFadeSeconds,
                     [this, levelname] { engine().loadScene(levelname); });
}

void LevelMenu::loadnewlevel(const std::string& levelname) {
  engine().loadScene(levelname);
}

}  // namespace gd
