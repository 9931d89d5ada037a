#include "progression/level_up.h"

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/decimal.h"
#include "platform/layout_params.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/round.h"
#include "screens/screen_ops.h"

namespace gd {

using progression::kMilestones;
using progression::kRanks;
using progression::rankSlot;

namespace {

constexpr int kTopRank = kRanks - 1;
// The crown picture takes the place of this entry of Level at the top rank.
constexpr int kCrownSlot = rankSlot(kTopRank);
// The line under a rank shown between turns.
constexpr std::string_view kHint = "levelUpHint";

}  // namespace

LevelUp::LevelUp() {
  operation("ShowWinPanel", [this](const Invocation&) { ShowWinPanel(); });
  operation("ShowDiamondsPanel", [this](const Invocation&) { ShowDiamondsPanel(); });
  operation("HideLevelup", [this](const Invocation&) { HideLevelup(); });
  operation("HideDiamondsPanel", [this](const Invocation&) { HideDiamondsPanel(); });
}

void LevelUp::configure(const LayoutParams& params) {
  winPanel_ = params.value("WinPanel", winPanel_);
  diamondsPanel_ = params.value("DiamondsPanel", diamondsPanel_);
  black_ = params.value("Black", black_);
  cs_ = params.value("CS", cs_);
  level_ = params.value("Level", level_);
  ranks_ = params.value("Ranks", ranks_);
  about_ = params.value("About", about_);
}

void LevelUp::start() {
  Engine& e = engine();
  Black = e.find(black_);
  WinPanel = e.find(winPanel_);
  DiamondsPanel = e.find(diamondsPanel_);
  CS = e.find(cs_);
  Level = progression::findRankViews(e, level_);
  Ranks = progression::findRankViews(e, ranks_);
  About = progression::findRankViews(e, about_);
  // The coin label is the first labelled view under "money"; the scene keeps that view.
  lb_coin = screens::labelIn(e, e.find("money"));
}

void LevelUp::update() {
  PrefStore* prefs = engine().platform().prefs;
  if (!prefs) return;
  if (View* coin = engine().get(lb_coin)) {
    coin->label.text = decimal(service<GameData>().coinsOnShow(engine().time()));
  }
  closeOnTheNextPress();
  showRankViews(*prefs);
  testMilestones(*prefs);
}

void LevelUp::showRankViews(PrefStore& prefs) {
  const int rank = rank_.current(prefs);
  if (rank < 0) return;
  const int slot = rankSlot(rank);
  progression::showOnly(engine(), Level, slot);
  progression::showOnly(engine(), Ranks, slot);
  progression::showOnly(engine(), About, slot);
  const bool crown = rank == kTopRank && prefs.HasKey(keys::kRankCS);
  engine().setActive(CS, crown);
  if (crown) engine().setActive(Level[kCrownSlot], false);
}

void LevelUp::testMilestones(PrefStore& prefs) {
  // The best score is known only once the profile loader has read it; a game scene opened
  // straight (the driver's --scene) would otherwise judge every milestone against 0.
  if (!GameManager::of(*this)->inited) return;
  const GameData& data = service<GameData>();
  CurrentScore = data.cScore;
  BestScore = data.bestScore;
  // Only a game at least as good as the best of the earlier ones reaches a milestone.
  const bool best = CurrentScore >= BestScore;
  // Rank zero comes with the first frame of a new player's first game, the scripted one.
  if (best && CurrentScore >= 0 && !prefs.HasKey(kMilestones[0].flag)) {
    prefs.SetInt(kMilestones[0].flag, 1);
    prefs.SetInt(keys::rank(0), 1);
  }
  // The scripted game's merges pay no milestone: its score is not kept.
  if (service<Round>().isTutorial) return;
  for (int step = 1; step < kRanks; ++step) {
    if (best && CurrentScore >= kMilestones[step].threshold &&
        !prefs.HasKey(kMilestones[step].flag)) {
      celebrate(prefs, step);
    }
  }
  if (!panelMayOpen()) return;
  if (prefs.HasKey(keys::kRankPanelWaiting)) {
    prefs.DeleteKey(keys::kRankPanelWaiting);
    GameManager::of(*this)->playSfx("finish");
    celebrationPanel();
  }
  if (prefs.HasKey(keys::kRankCS) && !prefs.HasKey(keys::kScoreCS)) {
    GameManager::of(*this)->playSfx("finish");
    celebrationPanel();
    prefs.SetInt(keys::kScoreCS, 1);
  }
}

// In an endless game in play a rank comes between two turns: the panel shows over the board
// without locking it, and the player's next press closes it and plays (a press on the panel's
// own button only closes it). Anywhere else, after a quest or a game over, it waits for its OK.
void LevelUp::celebrationPanel() {
  const Round& round = service<Round>();
  if (round.questLevel != 0 || round.isWin || round.isFail) return openPanel(WinPanel);
  engine().setActive(WinPanel, true);
  letPressesThrough(WinPanel, true);
}

// The panel's frame lets presses through to the board under it, and its hint says so.
void LevelUp::letPressesThrough(ViewId panel, bool through) {
  if (View* p = engine().get(panel)) p->collider.enabled = !through;
  engine().setActive(engine().views().findChild(panel, kHint), through);
  betweenTurns_ = through;
}

void LevelUp::closeOnTheNextPress() {
  if (!betweenTurns_ || !engine().views().activeInHierarchy(WinPanel)) return;
  const std::vector<Vec3> presses = engine().pressesDown();
  if (presses.empty()) return;
  const ViewId hit = engine().hitTest(presses.front());
  const ViewPool& views = engine().views();
  for (ViewId at = hit; at; at = views.get(at)->parent()) {
    if (at == WinPanel) return;
  }
  HideLevelup();
}

// A quest in play keeps its board: a panel over it would lock the player out mid-goal. The
// panel also waits for a scene about to replace this one, where nobody would see it.
bool LevelUp::panelMayOpen() {
  const bool questInPlay =
      service<Round>().questLevel != 0 && !service<Round>().isWin && !service<Round>().isFail;
  return !questInPlay && !engine().sceneSwitchPending();
}

// The rank and its coins are stored in the frame they are reached; the panel opens now, or
// once when the quest being played is over (testMilestones opens it then).
void LevelUp::celebrate(PrefStore& prefs, int step) {
  if (panelMayOpen()) {
    GameManager::of(*this)->playSfx("finish");
    celebrationPanel();
  } else {
    prefs.SetInt(keys::kRankPanelWaiting, 1);
  }
  prefs.SetInt(kMilestones[step].flag, 1);
  prefs.DeleteKey(keys::rank(step - 1));
  prefs.SetInt(keys::rank(step), 1);
  GameData& data = service<GameData>();
  data.addCoins(kMilestones[step].coins);
  if (View* coin = engine().get(lb_coin)) coin->label.text = decimal(data.cCoin);
}

void LevelUp::openPanel(ViewId panel) {
  letPressesThrough(panel, false);
  engine().setActive(panel, true);
  service<Round>().isLock = Round::Lock::Panel;
  engine().setActive(Black, true);
}

void LevelUp::closePanel(ViewId panel) {
  letPressesThrough(panel, false);
  progression::hideAll(engine(), Level);
  engine().setActive(CS, false);
  engine().setActive(Black, false);
  service<Round>().isLock = Round::Lock::Unlocked;
  engine().setActive(panel, false);
}

void LevelUp::ShowWinPanel() {
  GameManager::of(*this)->playSfx("levelup");
  openPanel(WinPanel);
}

void LevelUp::ShowDiamondsPanel() {
  GameManager::of(*this)->playSfx("levelup");
  openPanel(DiamondsPanel);
}

void LevelUp::HideLevelup() {
  if (PrefStore* prefs = engine().platform().prefs) {
    // At the top rank every close flips the crown view; the first flip brings its celebration.
    if (prefs->HasKey(keys::rank(kTopRank)) && !prefs->HasKey(keys::kRankCS)) {
      prefs->SetInt(keys::kRankCS, 1);
    } else {
      prefs->DeleteKey(keys::kRankCS);
    }
  }
  closePanel(WinPanel);
}

void LevelUp::HideDiamondsPanel() {
  closePanel(DiamondsPanel);
}

void PaperRank::configure(const LayoutParams& params) {
  ranks_ = params.value("Ranks", ranks_);
}

void PaperRank::start() {
  Ranks = progression::findRankViews(engine(), ranks_);
}

void PaperRank::update() {
  const PrefStore* prefs = engine().platform().prefs;
  if (!prefs) return;
  if (const int rank = rank_.current(*prefs); rank >= 0) {
    progression::showOnly(engine(), Ranks, rankSlot(rank));
  }
}

}  // namespace gd
