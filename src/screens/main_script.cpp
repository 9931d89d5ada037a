#include "screens/main_script.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/log.h"
#include "profile/game_data.h"
#include "rules/quest.h"
#include "screens/control_table.h"
#include "screens/quest_play.h"
#include "screens/screen_ops.h"

namespace gd {
namespace {

void sfx(std::string_view name) {
  GameManager::getInstance()->playSfx(name);
}

}  // namespace

MainScript::MainScript() {
  operation("buttonHandler", [this](const Invocation& how) { buttonHandler(how.control); });
  operation("ShowShop", [this](const Invocation&) { ShowShop(); });
  operation("HideShop", [this](const Invocation&) { HideShop(); });
  operation("ShowVideo", [this](const Invocation&) { ShowVideo(); });
  operation("HideVideo", [this](const Invocation&) { HideVideo(); });
  operation("gameFailed", [this](const Invocation&) { gameFailed(); });
  operation("NewGame", [this](const Invocation&) { NewGame(); });
  operation("fadeIn", [this](const Invocation& how) { fadeIn(how.arg); });
  operation("loadnewlevel", [this](const Invocation& how) { loadnewlevel(how.arg); });
}

void MainScript::configure(const LayoutParams& params) {
  panelBuyItemsName_ = params.value("panelBuyItems", panelBuyItemsName_);
}

void MainScript::start() {
  panelBuyCoins = engine().need("panelBuyCoins");
  panelBuyItems = engine().find(panelBuyItemsName_);
  panelHelp = engine().need("panelHelp");
  panelVideo = engine().need("panelVideo");
  mask = engine().need("mask");
  Black = engine().need("Black");

  GameData::getInstance().resetData();
  engine().timeScale = 1;
  waitAsecond();
  screens::show(engine(), Black, false);
  fadeOut();
}

// The seconds played are the player's time, whatever the animation setting.
void MainScript::waitAsecond() {
  after(
      1,
      [this] {
        if (GameData::getInstance().isWin) return;
        ++timeCount;
        waitAsecond();
      },
      Clock::Steady);
}

void MainScript::reloadScene() {
  engine().loadScene(engine().sceneName());
}

// A button not listed here is ignored.
const MainScript::Control MainScript::kControls[] = {
    {"btnPause", [](MainScript& hud) { hud.engine().timeScale = 0; }},
    {"btnPauseClose", [](MainScript& hud) { hud.engine().timeScale = 1; }},
    // "Keep playing" on the new game question: back to the game, not to the pause panel.
    {"btnNewGameNo", [](MainScript& hud) { hud.engine().timeScale = 1; }},
    {"btnRestart",
     [](MainScript& hud) {
       hud.reloadScene();
       sfx("click");
     }},
    {"btnRetry",
     [](MainScript& hud) {
       hud.reloadScene();
       sfx("click");
     }},
    {"btnRewind",
     [](MainScript& hud) {
       hud.reloadScene();
       sfx("click");
     }},
    {"btnMain",
     [](MainScript& hud) {
       sfx("click");
       hud.fadeIn("MainMenu");
     }},
    {"btnTitle",
     [](MainScript& hud) {
       hud.fadeIn("MainMenu");
       sfx("click");
     }},
    {"btnLevel",
     [](MainScript& hud) {
       hud.fadeIn("LevelMenu");
       sfx("click");
     }},
    {"btnHelp",
     [](MainScript& hud) {
       GameData& data = GameData::getInstance();
       if (data.isTutorial) return;
       data.isTutorial = true;
       hud.reloadScene();
     }},
    {"btnContinue",
     [](MainScript& hud) {
       GameData& data = GameData::getInstance();
       if (data.cLevel < data.totalLevel - 1) ++data.cLevel;
       hud.engine().loadScene(screens::levelScene(data.cLevel + 1));
       sfx("click");
     }},
    {"btnMoneyBuy",
     [](MainScript& hud) {
       GameData& data = GameData::getInstance();
       if (data.isTutorial || data.isWin || data.isFail) return;
       screens::show(hud.engine(), hud.panelBuyCoins, true);
       screens::show(hud.engine(), hud.panelBuyItems, false);
       screens::show(hud.engine(), hud.panelHelp, false);
       data.isLock = GameData::Lock::HudShop;
       sfx("select");
     }},
    {"btnBuyCoinClose",
     [](MainScript& hud) {
       sfx("select");
       screens::show(hud.engine(), hud.panelBuyCoins, false);
       GameData::getInstance().isLock = GameData::Lock::Unlocked;
     }},
};

void MainScript::buttonHandler(ViewId control) {
  const View* v = engine().get(control);
  if (!v) return;
  if (const Control* row = screens::findControl(kControls, v->name())) row->answer(*this);
}

// The pause panel's "New game", once confirmed: the game in progress is cleared as a game over
// clears it, and the scene opens again on a fresh board.
void MainScript::NewGame() {
  GameData::getInstance().clearGame();
  sfx("click");
  reloadScene();
}

void MainScript::openBehindBlack(ViewId panel, std::string_view sound) {
  sfx(sound);
  GameData::getInstance().isLock = GameData::Lock::Panel;
  screens::show(engine(), Black, true);
  screens::show(engine(), panel, true);
}

void MainScript::closeBehindBlack(ViewId panel) {
  screens::show(engine(), Black, false);
  screens::show(engine(), panel, false);
  GameData::getInstance().isLock = GameData::Lock::Unlocked;
}

void MainScript::ShowShop() {
  openBehindBlack(panelBuyCoins, "shop");
}

void MainScript::HideShop() {
  closeBehindBlack(panelBuyCoins);
}

void MainScript::ShowVideo() {
  openBehindBlack(panelVideo, "select");
}

void MainScript::HideVideo() {
  closeBehindBlack(panelVideo);
}

void MainScript::gameFailed() {
  GameData& data = GameData::getInstance();
  if (data.isWin || data.isFail) return;
  sfx("gamelose");
  data.isFail = true;
}

void MainScript::gameWin(bool directWin) {
  GameData& data = GameData::getInstance();
  if (data.isFail) return;
  sfx("applaud");
  data.isWin = true;
  recordLevel();
  if (!directWin) return;
  if (data.cLevel < GameData::getInstance().totalLevel - 1) ++data.cLevel;
  if (screens::sameScene(engine().sceneName(),
                         screens::levelScene(GameData::getInstance().totalLevel))) {
    engine().loadScene("mainMenu");
  } else {
    engine().loadScene(screens::levelScene(data.cLevel + 1));
  }
  sfx("click");
}

void MainScript::recordLevel() {
  GameData& data = GameData::getInstance();
  const QuestPlay* play = engine().findBehaviour<QuestPlay>();
  const QuestLevel* quest = play ? questLevel(play->level()) : nullptr;
  if (!quest) {
    data.recordLevel(data.cLevel, questLevelScore(0, data.cScore), 0);
    return;
  }
  data.recordLevel(data.cLevel, questLevelScore(play->movesLeft(), data.cScore),
                   questStars(*quest, data.movesUsed));
}

void MainScript::fadeIn(const std::string& levelname) {
  screens::fadeToBlackThenLoad(engine(), mask, levelname);
}

void MainScript::fadeOut() {
  screens::fadeColor(engine(), mask, screens::kOpaqueBlack, screens::kClearBlack,
                     screens::kFadeSeconds, [this] { screens::show(engine(), mask, false); });
}

void MainScript::loadnewlevel(const std::string& levelname) {
  engine().loadScene(levelname);
}

MainScript* findMainScript(Engine& engine) {
  return engine.behaviour<MainScript>(engine.find("PanelMain"));
}

}  // namespace gd
