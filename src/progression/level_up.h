#pragma once
// LevelUp: the rank gallery of the game scene. Once a frame it shows the current rank's picture,
// badge and description, then tests the score milestones against the running score: each one
// reached while the game is at least the best score is stored once, raises the rank, pays its
// coins and opens the level-up panel, which during a quest waits until the quest is over. In the
// endless game that panel does not lock the board: the next press closes it and plays. It also
// opens and closes the level-up and diamonds panels for their buttons. During the scripted first
// game nothing is decided or stored.
//
// PaperRank: a second badge of the current rank, refreshed every frame.

#include <cstdint>

#include "platform/behaviour.h"
#include "progression/rank_views.h"

namespace gd {

class PrefStore;

class LevelUp : public Behaviour {
 public:
  LevelUp();
  // Params (view names): "WinPanel" ("LevelUppanel"), "DiamondsPanel", "Black", "CS", and the
  // prefixes of the three rank arrays "Level", "Ranks", "About" (each + 0 .. 11).
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;

  void ShowWinPanel();
  void ShowDiamondsPanel();
  void HideLevelup();
  void HideDiamondsPanel();

  int64_t CurrentScore = 0, BestScore = 0;
  ViewId Black, WinPanel, DiamondsPanel;
  progression::RankViews Level, Ranks, About;
  ViewId CS;
  ViewId lb_coin;

 private:
  void showRankViews(PrefStore& prefs);
  void testMilestones(PrefStore& prefs);
  void celebrate(PrefStore& prefs, int step);
  bool panelMayOpen();
  // The level-up panel of a rank just reached.
  void celebrationPanel();
  // A panel shown between turns goes with the first press that is not on it.
  void closeOnTheNextPress();
  void letPressesThrough(ViewId panel, bool through);
  void openPanel(ViewId panel);
  void closePanel(ViewId panel);

  progression::RankReader rank_;
  bool betweenTurns_ = false;  // the level-up panel is up without locking the board

  std::string winPanel_ = "LevelUppanel", diamondsPanel_ = "DiamondsPanel", black_ = "Black",
              cs_ = "CS", level_ = "Level", ranks_ = "Ranks", about_ = "About";
};

class PaperRank : public Behaviour {
 public:
  // Params: "Ranks", the prefix of its twelve badges ("PaperRank").
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;

  progression::RankViews Ranks;

 private:
  std::string ranks_ = "PaperRank";
  progression::RankReader rank_;
};

}  // namespace gd
