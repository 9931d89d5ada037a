#include "screens/main_script.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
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
  operation("fadeIn", [this](const Invocation& how) { fadeIn(how.arg); });
  operation("loadnewlevel", [this](const Invocation& how) { loadnewlevel(how.arg); });
}

void MainScript::configure(const nlohmann::json& params) {
  panelBuyItemsName_ = params.value("panelBuyItems", panelBuyItemsName_);
}

void MainScript::start() {
  panelBuyCoins = screens::field(engine(), "panelBuyCoins");
  panelBuyItems = engine().find(panelBuyItemsName_);
  panelHelp = screens::field(engine(), "panelHelp");
  panelVideo = screens::field(engine(), "panelVideo");
  mask = screens::field(engine(), "mask");
  Black = screens::field(engine(), "Black");

  GameData& data = GameData::getInstance();
  data.resetData();
  data.main = this;
  engine().timeScale = 1;
  waitAsecond();
  screens::show(engine(), Black, false);
  fadeOut();
}

void MainScript::onDestroy() {
  GameData& data = GameData::getInstance();
  if (data.main == this) data.main = nullptr;
}

void MainScript::waitAsecond() {
  after(1, [this] {
    if (GameData::getInstance().isWin) return;
    ++timeCount;
    waitAsecond();
  });
}

void MainScript::reloadScene() {
  engine().loadScene(engine().sceneName());
}

void MainScript::buttonHandler(ViewId control) {
  const View* v = engine().get(control);
  if (!v) return;
  const std::string name = v->name();
  GameData& data = GameData::getInstance();
  if (name == "btnPause") {
    engine().timeScale = 0;
  } else if (name == "btnPauseClose") {
    engine().timeScale = 1;
  } else if (name == "btnRestart" || name == "btnRetry" || name == "btnRewind") {
    reloadScene();
    sfx("click");
  } else if (name == "btnMain") {
    sfx("click");
    fadeIn("MainMenu");
  } else if (name == "btnTitle") {
    fadeIn("MainMenu");
    sfx("click");
  } else if (name == "btnLevel") {
    fadeIn("LevelMenu");
    sfx("click");
  } else if (name == "btnHelp") {
    if (GameData::isTutorial) return;
    GameData::isTutorial = true;
    reloadScene();
  } else if (name == "btnContinue") {
    if (data.cLevel < GameData::totalLevel - 1) ++data.cLevel;
    engine().loadScene(screens::levelScene(data.cLevel + 1));
    sfx("click");
  } else if (name == "btnMoneyBuy") {
    if (GameData::isTutorial || data.isWin || data.isFail) return;
    screens::show(engine(), panelBuyCoins, true);
    screens::show(engine(), panelBuyItems, false);
    screens::show(engine(), panelHelp, false);
    data.isLock = 3;
    sfx("select");
  } else if (name == "btnBuyCoinClose") {
    sfx("select");
    screens::show(engine(), panelBuyCoins, false);
    data.isLock = 0;
  }
}

void MainScript::openBehindBlack(ViewId panel, std::string_view sound) {
  sfx(sound);
  GameData::getInstance().isLock = 1;
  screens::show(engine(), Black, true);
  screens::show(engine(), panel, true);
}

void MainScript::closeBehindBlack(ViewId panel) {
  screens::show(engine(), Black, false);
  screens::show(engine(), panel, false);
  GameData::getInstance().isLock = 0;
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

int32_t MainScript::starsFor(int32_t seconds) {
  if (seconds <= 300) return 3;
  if (seconds <= 305) return 2;
  if (seconds <= 310) return 1;
  return 0;
}

int32_t MainScript::timeScoreFor(int32_t seconds) {
  return std::max(0, kTimeScoreBase - seconds);
}

void MainScript::gameWin(bool directWin) {
  GameData& data = GameData::getInstance();
  if (data.isFail) return;
  sfx("applaud");
  data.isWin = true;
  recordLevel(timeScoreFor(timeCount), starsFor(timeCount));
  if (data.lvStar.empty()) return;
  if (!directWin) return;
  if (data.cLevel < GameData::totalLevel - 1) ++data.cLevel;
  if (screens::sameScene(engine().sceneName(), screens::levelScene(GameData::totalLevel))) {
    engine().loadScene("mainMenu");
  } else {
    engine().loadScene(screens::levelScene(data.cLevel + 1));
  }
  sfx("click");
}

void MainScript::recordLevel(int32_t timeScore, int32_t stars) {
  GameData& data = GameData::getInstance();
  PrefStore* prefs = engine().platform().prefs;
  if (!prefs) return;
  const int32_t total = GameData::totalLevel;
  const int32_t next = data.cLevel < total - 1 ? data.cLevel + 1 : 0;
  if (data.levelPassed < next) {
    prefs->SetInt(keys::kLevelPassed, next);
    data.levelPassed = next;
  }
  const std::string scoreKey = keys::levelScore(data.cLevel);
  if (prefs->GetInt(scoreKey, 0) < timeScore) prefs->SetInt(scoreKey, timeScore);
  if (data.lvStar.empty()) return;
  if (data.cLevel >= 0 && static_cast<std::size_t>(data.cLevel) < data.lvStar.size()) {
    data.lvStar[static_cast<std::size_t>(data.cLevel)] = stars;
  } else {
    engine().log().warn("level " + std::to_string(data.cLevel) + " has no star entry");
  }
  int64_t sum = 0;
  for (int32_t level = 0; level < total; ++level) sum += prefs->GetInt(keys::levelScore(level), 0);
  data.bestScore = sum;
  const std::string starKey = keys::levelStar(data.cLevel);
  if (prefs->GetInt(starKey, 0) < stars) prefs->SetInt(starKey, stars);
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

}  // namespace gd
