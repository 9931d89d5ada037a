#pragma once
// The diamond screens around the ranks:
// - SelectMainPanel: the locked and unlocked diamonds of milestones 1 to 11, judged when its
//   scene starts; a best score past a threshold records that milestone (without its reward).
// - UsernamePanel: the boards button, locked until the 30,000 milestone.
// - RankGallery: the twelve ranks and the eleven diamonds by their stored flags, the reached
//   ones lit.

#include <array>
#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "progression/rank_views.h"

namespace gd {

class SelectMainPanel : public Behaviour {
 public:
  // Params: "UnLock" and "Lock", the prefixes of the two picture arrays (+ 1 .. 11).
  void configure(const LayoutParams& params) override;
  void start() override;

  progression::RankViews UnLock, Lock;
  int64_t BestScore = 0;

 private:
  std::string unlock_ = "UnLock", lock_ = "Lock";
};

class UsernamePanel : public Behaviour {
 public:
  UsernamePanel();
  // Params: "BoardBtn", the names of the locked and the unlocked boards button.
  void configure(const LayoutParams& params) override;
  void start() override;

  void ShowPanel();
  void LockPanel();

  std::array<ViewId, 2> BoardBtn;

 private:
  std::array<std::string, 2> names_ = {"LockPanel", "Sumbit"};
};

class RankGallery : public Behaviour {
 public:
  // Params: "ranks" and "diamonds", the prefixes of the rank views (+ 0 .. 11, by rank) and the
  // diamond views (+ 1 .. 11, by milestone step).
  void configure(const LayoutParams& params) override;
  void start() override;
  // Every frame, as milestones can be reached while it is up.
  void update() override;

 private:
  // Views that keep their laid-out colour while lit and are dimmed otherwise.
  struct Lit {
    progression::RankViews views;
    std::array<Color, progression::kRanks> colors;
    void find(Engine& engine, std::string_view prefix);
    void light(Engine& engine, int n, bool lit) const;
  };
  std::string ranksPrefix_ = "galleryRank", diamondsPrefix_ = "galleryDiamond";
  Lit ranks_, diamonds_;
  // The milestone flags as of the store's key set `flagsSeen_`.
  std::array<bool, progression::kRanks> reached_{};
  uint64_t flagsSeen_ = 0;
};

}  // namespace gd
