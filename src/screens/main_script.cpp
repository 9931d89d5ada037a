/*
 * Runs the controls of a game scene and the end of a game: pausing, shop and video panels,
 * restarts, win and failure. Buttons come through buttonHandler and a table of names, other
 * actions through operations. The state shared with the rest of the scene sits in Round, whose
 * isLock tells that a panel is up and whose isWin and isFail mark the end; GameData holds the
 * level and score to record. A direct win records the level before it moves on, since recording
 * goes by the current level.
 */
#include "screens/main_script.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/round.h"
#include "rules/quest.h"
#include "screens/control_table.h"
#include "screens/quest_play.h"
#include "screens/screen_ops.h"

namespace gd {
namespace {

void sfx(const Behaviour& from, std::string_view name) {
  GameManager::of(from)->playSfx(name);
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
  // Without the parameter the name set beforehand stays. start looks the view up by this name, so
  // configure has to come first.
  panelBuyItemsName_ = params.value("panelBuyItems", panelBuyItemsName_);
}

void MainScript::start() {
  panelBuyCoins = engine().need("panelBuyCoins");
  panelBuyItems = engine().find(panelBuyItemsName_);
  panelHelp = engine().need("panelHelp");
  panelVideo = engine().need("panelVideo");
  mask = engine().need("mask");
  Black = engine().need("Black");

  service<GameData>().resetData();
  // The pause button sets the time scale to 0, and the rows that leave a paused game do not set it
  // back, so each scene start does.
  engine().timeScale = 1;
  waitAsecond();
  screens::show(engine(), Black, false);
  fadeOut();
}

// The seconds played are the player's time, whatever the animation setting.
void MainScript::waitAsecond() {
  // Each timer runs once and arms the next, which makes one chain for the scene. After a win the
  // chain ends without counting the second under way.
  after(
      1,
      [this] {
        if (service<Round>().isWin) return;
        ++timeCount;
        waitAsecond();
      },
      Clock::Steady);
}

void MainScript::reloadScene() {
  // Loading the current scene by its own name builds it anew, so start runs again and sets the
  // scene state up afresh.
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
       sfx(hud, "click");
     }},
    {"btnRetry",
     [](MainScript& hud) {
       hud.reloadScene();
       sfx(hud, "click");
     }},
    {"btnRewind",
     [](MainScript& hud) {
       hud.reloadScene();
       sfx(hud, "click");
     }},
    {"btnMain",
     [](MainScript& hud) {
       sfx(hud, "click");
       hud.fadeIn("MainMenu");
     }},
    {"btnTitle",
     [](MainScript& hud) {
       hud.fadeIn("MainMenu");
       sfx(hud, "click");
     }},
    {"btnLevel",
     [](MainScript& hud) {
       hud.fadeIn("LevelMenu");
       sfx(hud, "click");
     }},
    {"btnHelp",
     [](MainScript& hud) {
       // During the tutorial there is nothing to restart, so the button does nothing.
       if (hud.service<Round>().isTutorial) return;
       // The game scene plays the tutorial while no first game has begun.
       if (PrefStore* prefs = hud.engine().platform().prefs) prefs->SetInt(keys::kFirstPlay, 0);
       // Comes after the preference is written, because the reopened scene goes by it.
       hud.reloadScene();
     }},
    {"btnContinue",
     [](MainScript& hud) {
       GameData& data = hud.service<GameData>();
       // cLevel counts from 0 and stops at totalLevel - 1, so on the last level this opens the
       // same level again. Otherwise cLevel 4 becomes 5, and the scene of level 6 loads.
       if (data.cLevel < GameData::totalLevel - 1) ++data.cLevel;
       hud.engine().loadScene(screens::levelScene(data.cLevel + 1));
       sfx(hud, "click");
     }},
    {"btnMoneyBuy",
     [](MainScript& hud) {
       // The shop stays shut during the tutorial and once the game is won or lost.
       if (hud.service<Round>().isTutorial || hud.service<Round>().isWin ||
           hud.service<Round>().isFail)
         return;
       screens::show(hud.engine(), hud.panelBuyCoins, true);
       screens::show(hud.engine(), hud.panelBuyItems, false);
       screens::show(hud.engine(), hud.panelHelp, false);
       // The shop opened from this button has its own lock value and no black view behind it,
       // unlike the one ShowShop opens. Its close row therefore only hides the panel and unlocks.
       hud.service<Round>().isLock = Round::Lock::HudShop;
       sfx(hud, "select");
     }},
    {"btnBuyCoinClose",
     [](MainScript& hud) {
       sfx(hud, "select");
       screens::show(hud.engine(), hud.panelBuyCoins, false);
       hud.service<Round>().isLock = Round::Lock::Unlocked;
     }},
};

void MainScript::buttonHandler(ViewId control) {
  const View* v = engine().get(control);
  // A control whose view is gone has no name to look up.
  if (!v) return;
  if (const Control* row = screens::findControl(kControls, v->name())) row->answer(*this);
}

// The pause panel's "New game", once confirmed: the game in progress is cleared as a game over
// clears it, and the scene opens again on a fresh board.
void MainScript::NewGame() {
  // Done before the reload, so that the scene does not open on the old game.
  service<GameData>().clearGame();
  sfx(*this, "click");
  reloadScene();
}

// The lock is set along with the panel and lifted again in closeBehindBlack, so the two calls
// belong together. PopController reads the same lock: while it is not Unlocked, a shown level-up
// panel counts as an open pop-up.
void MainScript::openBehindBlack(ViewId panel, std::string_view sound) {
  sfx(*this, sound);
  service<Round>().isLock = Round::Lock::Panel;
  screens::show(engine(), Black, true);
  screens::show(engine(), panel, true);
}

// Unlocks whatever lock was set, without looking at which panel set it.
void MainScript::closeBehindBlack(ViewId panel) {
  screens::show(engine(), Black, false);
  screens::show(engine(), panel, false);
  service<Round>().isLock = Round::Lock::Unlocked;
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
  // The first result stands: a failure after a win, or a second failure, changes nothing and plays
  // no sound.
  if (service<Round>().isWin || service<Round>().isFail) return;
  sfx(*this, "gamelose");
  service<Round>().isFail = true;
}

void MainScript::gameWin(bool directWin) {
  GameData& data = service<GameData>();
  // A lost game cannot be won afterwards.
  if (service<Round>().isFail) return;
  sfx(*this, "applaud");
  service<Round>().isWin = true;
  // Has to run before cLevel goes up below, or the result would be stored under the next level.
  recordLevel();
  // An ordinary win stops here and stays in the scene with cLevel unchanged; the btnContinue row
  // raises it later.
  if (!directWin) return;
  if (data.cLevel < GameData::totalLevel - 1) ++data.cLevel;
  if (screens::sameScene(engine().sceneName(), screens::levelScene(GameData::totalLevel))) {
    engine().loadScene("mainMenu");
  } else {
    engine().loadScene(screens::levelScene(data.cLevel + 1));
  }
  sfx(*this, "click");
}

void MainScript::recordLevel() {
  GameData& data = service<GameData>();
  const QuestPlay* play = engine().findBehaviour<QuestPlay>();
  // There is no quest when the scene has no QuestPlay or when its level is not in the quest table.
  const QuestLevel* quest = play ? questLevel(play->level()) : nullptr;
  if (!quest) {
    // Without a quest there are no moves left to count and no stars to win, so both go in as 0.
    data.recordLevel(data.cLevel, questLevelScore(0, data.cScore), 0);
    return;
  }
  // In a quest the moves left go into the score, while the stars are worked out from the moves
  // used.
  data.recordLevel(data.cLevel, questLevelScore(play->movesLeft(), data.cScore),
                   questStars(*quest, data.movesUsed));
}

void MainScript::fadeIn(const std::string& levelname) {
  screens::fadeToBlackThenLoad(engine(), mask, levelname);
}

void MainScript::fadeOut() {
  // The mask stays shown until the fade has ended and is hidden only then, as it is the view being
  // faded.
  screens::fadeColor(engine(), mask, screens::kOpaqueBlack, screens::kClearBlack,
                     screens::kFadeSeconds, [this] { screens::show(engine(), mask, false); });
}

void MainScript::loadnewlevel(const std::string& levelname) {
  engine().loadScene(levelname);
}

MainScript* findMainScript(Engine& engine) {
  // Goes by the view named "PanelMain"; callers check the result for null, as a scene may have no
  // MainScript there.
  return engine.behaviour<MainScript>(engine.find("PanelMain"));
}

}  // namespace gd
