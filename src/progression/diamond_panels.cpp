/*
 * Shows the player's milestones by switching or tinting views according to flags in the store. A
 * milestone counts as reached when its key exists, whatever value it holds. SelectMainPanel also
 * writes flags when the best score has passed a threshold, while the other two classes only read
 * them. The panels judge once at start, and the gallery follows the store as it changes.
 */
#include "progression/diamond_panels.h"

#include <nlohmann/json.hpp>

#include "audio/game_manager.h"
#include "platform/layout_params.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"

namespace gd {

using progression::kMilestones;
using progression::kRanks;

namespace {

constexpr Color kDim{0.25f, 0.25f, 0.32f, 0.55f};

}  // namespace

void SelectMainPanel::configure(const LayoutParams& params) {
  unlock_ = params.value("UnLock", unlock_);
  lock_ = params.value("Lock", lock_);
}

void SelectMainPanel::start() {
  UnLock = progression::findRankViews(engine(), unlock_);
  Lock = progression::findRankViews(engine(), lock_);
  PrefStore* prefs = engine().platform().prefs;
  if (!prefs) return;
  BestScore = service<GameData>().bestScore;
  // Starts at 1 because step 0 has no locked and unlocked pair.
  for (int step = 1; step < kRanks; ++step) {
    const progression::Milestone& m = kMilestones[step];
    // Either condition is enough, so a recorded milestone stays unlocked even if the best score is
    // below its threshold.
    if (prefs->HasKey(m.flag) || BestScore >= m.threshold) {
      engine().setActive(Lock[step], false);
      engine().setActive(UnLock[step], true);
      prefs->SetInt(m.flag, 1);
    } else {
      engine().setActive(Lock[step], true);
      engine().setActive(UnLock[step], false);
    }
  }
}

UsernamePanel::UsernamePanel() {
  operation("ShowPanel", [this](const Invocation&) { ShowPanel(); });
  operation("LockPanel", [this](const Invocation&) { LockPanel(); });
}

void UsernamePanel::configure(const LayoutParams& params) {
  // A list of any other length is ignored, and an entry that is not text keeps its default name.
  if (auto it = params.find("BoardBtn"); it != params.end() && it->is_array() && it->size() == 2) {
    for (std::size_t i = 0; i < 2; ++i) {
      if ((*it)[i].is_string()) names_[i] = (*it)[i].get<std::string>();
    }
  }
}

void UsernamePanel::start() {
  for (std::size_t i = 0; i < 2; ++i) BoardBtn[i] = engine().find(names_[i]);
  const PrefStore* prefs = engine().platform().prefs;
  // Without a store the button counts as locked.
  const bool unlocked = prefs && prefs->HasKey(kMilestones[3].flag);
  engine().setActive(BoardBtn[0], !unlocked);
  engine().setActive(BoardBtn[1], unlocked);
}

void UsernamePanel::ShowPanel() {
  GameManager::of(*this)->playSfx("click");
}

void UsernamePanel::LockPanel() {
  GameManager::of(*this)->playSfx("wrong");
}

void RankGallery::configure(const LayoutParams& params) {
  ranksPrefix_ = params.value("ranks", ranksPrefix_);
  diamondsPrefix_ = params.value("diamonds", diamondsPrefix_);
}

void RankGallery::start() {
  ranks_.find(engine(), ranksPrefix_);
  diamonds_.find(engine(), diamondsPrefix_);
}

void RankGallery::update() {
  const PrefStore* prefs = engine().platform().prefs;
  if (!prefs) return;
  // The flags are looked up again only when the store's key set has changed, although the colours
  // are applied every frame.
  if (prefs->keySetRevision() != flagsSeen_) {
    for (int n = 0; n < kRanks; ++n) reached_[n] = prefs->HasKey(kMilestones[n].flag);
    flagsSeen_ = prefs->keySetRevision();
  }
  for (int n = 0; n < kRanks; ++n) {
    ranks_.light(engine(), n, reached_[n]);
    diamonds_.light(engine(), n, reached_[n]);
  }
}

void RankGallery::Lit::find(Engine& engine, std::string_view prefix) {
  views = progression::findRankViews(engine, prefix);
  for (int n = 0; n < kRanks; ++n) {
    // The laid-out colour must be read before light first dims the view, or the dim colour would
    // be kept as the lit one.
    if (const View* v = engine.get(views[n])) colors[n] = v->sprite.color;
  }
}

void RankGallery::Lit::light(Engine& engine, int n, bool lit) const {
  // A rank with no view is skipped, so a layout may leave some out.
  if (View* v = engine.get(views[n])) v->sprite.color = lit ? colors[n] : kDim;
}

}  // namespace gd
