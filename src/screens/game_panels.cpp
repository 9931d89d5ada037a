/*
 * Starts a game scene's profile data, clock and music, and arbitrates between its pop-up panels.
 * PopController resolves its view names once in start, then looks every frame at which panel is
 * shown and hides the ones that rank below it. The two classes share no state; GameMain reaches
 * the scene's MainScript by lookup and does without it when there is none.
 */
#include "screens/game_panels.h"

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/layout_params.h"
#include "profile/game_data.h"
#include "profile/round.h"
#include "screens/main_script.h"
#include "screens/screen_ops.h"

namespace gd {

GameMain::GameMain() {
  operation("gameWin", [this](const Invocation&) { gameWin(); });
}

void GameMain::start() {
  service<GameData>().resetData();
  if (MainScript* main = findMainScript(engine())) main->timeCount = 0;
  GameManager::of(*this)->playMusic("bgmusic", false);
}

// Passing true makes MainScript record the level and move straight on to another scene.
void GameMain::gameWin() {
  if (MainScript* main = findMainScript(engine())) main->gameWin(true);
}

void PopController::configure(const LayoutParams& params) {
  coinShop_ = params.value("CoinShoppanel", coinShop_);
  itemShop_ = params.value("ItemShoppanel", itemShop_);
  video_ = params.value("Videopanel", video_);
  levelUp_ = params.value("LevelUppanel", levelUp_);
  diamonds_ = params.value("Diamondspanel", diamonds_);
  // The list counts only with exactly three entries; otherwise the default names stay. An entry
  // that is not a string keeps its own default.
  if (auto it = params.find("Items"); it != params.end() && it->is_array() && it->size() == 3) {
    for (std::size_t i = 0; i < 3; ++i) {
      if ((*it)[i].is_string()) items_[i] = (*it)[i].get<std::string>();
    }
  }
}

void PopController::start() {
  CoinShoppanel = engine().find(coinShop_);
  ItemShoppanel = engine().find(itemShop_);
  Videopanel = engine().find(video_);
  LevelUppanel = engine().find(levelUp_);
  Diamondspanel = engine().find(diamonds_);
  for (std::size_t i = 0; i < 3; ++i) Items[i] = engine().find(items_[i]);
}

bool PopController::open(ViewId panel) {
  return screens::isShown(engine(), panel);
}

void PopController::hide(ViewId a, ViewId b, ViewId c) {
  for (ViewId panel : {a, b, c}) screens::show(engine(), panel, false);
}

void PopController::setItemsTouchable(bool on) {
  for (ViewId item : Items) {
    if (View* v = engine().get(item)) v->collider.enabled = on;
  }
}

// The order of the tests is the priority: with the coin shop and the video panel both shown, the
// coin shop stays and the video panel is hidden.
void PopController::update() {
  if (open(CoinShoppanel)) {
    hide(ItemShoppanel, Videopanel, LevelUppanel);
  } else if (open(ItemShoppanel)) {
    hide(CoinShoppanel, Videopanel, LevelUppanel);
  } else if (open(Videopanel)) {
    hide(CoinShoppanel, ItemShoppanel, LevelUppanel);
  } else if ((open(LevelUppanel) && service<Round>().isLock != Round::Lock::Unlocked) ||
             open(Diamondspanel)) {
    // A rank panel shown between turns leaves the item buttons to the player, as the board.
    hide(CoinShoppanel, ItemShoppanel, Videopanel);
  } else {
    // Reached each frame with no panel counted as open, which gives the touch areas back after a
    // close.
    setItemsTouchable(true);
    return;
  }
  setItemsTouchable(false);
}

}  // namespace gd
