/*
 * Plays a recorded game again in its own scene, on a scratch profile in place of the player's.
 * open fills a pending scratch and asks for the scene; the scene change hook swaps it in, and
 * swaps the player's store and services back when the replay is left. In between, frame feeds one
 * move at a time to the board and finish compares the result with the record. phase_ tells the
 * hook which swap is due, while next_ and turn_ count moves and turns separately, since a move
 * need not end a turn.
 */
#include "replay/replays.h"

#include <nlohmann/json.hpp>

#include "board/panel_buy_item.h"
#include "board/touch_game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"
#include "profile/game_data.h"
#include "profile/history.h"
#include "profile/keys.h"
#include "profile/round.h"
#include "progression/sandbox_score_services.h"
#include "rules/board_codec.h"
#include "rules/quest.h"
#include "screens/quest_play.h"

namespace gd {

namespace {
constexpr double kMoveSeconds = 0.5;  // between two moves at x1
// A replay whose moves ran out without the game ending waits this long for its end to show.
constexpr double kEndWait = 2;
constexpr std::string_view kBarPart = "parts/replay_bar.json";
}  // namespace

struct Replays::Scratch {
  // The store must stay declared before the profile, which is built with a pointer to it.
  explicit Scratch(Log& log) : store(log), profile(&store) {}
  PrefStore store;
  GameData profile;
  SandboxScoreServices scores;
};

Replays::Replays(Engine& engine) : engine_(engine) {
  engine_.setSceneChangeHook([this](const std::string& next) { sceneChanging(next); });
}

Replays::~Replays() = default;

// An unknown mode gives "", which open refuses.
std::string Replays::sceneOf() const {
  if (game_.mode == "endless") return "level1";
  if (game_.mode == "quest") return "level" + std::to_string(game_.level);
  if (game_.mode == "daily") return "daily";
  return "";
}

std::string Replays::openCode(std::string_view code, std::string back) {
  ReplayRead read = readReplay(code);
  if (!read.game) {
    engine_.log().warn("replay code refused: " + read.error);
    return read.error;
  }
  return open(std::move(*read.game), std::move(back));
}

std::string Replays::open(ReplayGame game, std::string back) {
  std::optional<std::vector<Move>> moves = readMoves(game.moves);
  if (!moves) return "That game's moves cannot be read";
  game_ = std::move(game);
  const std::string scene = sceneOf();
  if (scene.empty() || !engine_.hasScene(scene) ||
      (game_.mode == "quest" && !questLevel(game_.level))) {
    return "This version of the game has no " + game_.mode + " to replay that game in";
  }
  moves_ = std::move(*moves);
  scene_ = scene;
  back_ = std::move(back);
  next_ = 0;
  turn_ = 0;
  turnStarts_.clear();
  playing_ = true;
  fast_ = false;
  pauseAtTurn_.reset();
  speed_ = 1;
  due_ = 0;
  lastMoveAt_ = -1;
  verdict_.reset();
  verdictText_.clear();
  boughtMoves_ = false;
  // The scratch profile goes in between the two scenes; one already in (a replay opened from a
  // replay) stays until then.
  pendingScratch_ = std::make_unique<Scratch>(engine_.log());
  prepareScratch(*pendingScratch_);
  // Set before the load is asked for, because sceneChanging reads it to know that the scratch goes
  // in.
  phase_ = Phase::Entering;
  engine_.loadScene(scene_);
  engine_.log().info("replay: " + game_.mode + " game, " + std::to_string(moves_.size()) +
                     " moves");
  return "";
}

void Replays::prepareScratch(Scratch& scratch) {
  PrefStore& s = scratch.store;
  // While a replay runs, the platform's store is that replay's scratch, so the saved pointer is
  // preferred to reach the player's own.
  const PrefStore* player = playerStore_ ? playerStore_ : engine_.platform().prefs;
  s.SetInt(keys::kFirstPlay, 1);
  s.SetInt(keys::kIntroSeen, 1);
  // Every rank already reached: no rank panel stands over the replay.
  for (std::string_view flag : keys::kScoreMilestones) s.SetInt(flag, 1);
  s.SetInt(keys::kScoreCS, 1);
  s.SetInt(keys::kLevelPassed, GameData::totalLevel);
  if (player) s.SetString(keys::kCoin, player->GetString(keys::kCoin, "300"));
  if (player && player->HasKey(keys::kAnimations))
    s.SetInt(keys::kAnimations, player->GetInt(keys::kAnimations, 0));
  Round round;
  // This Round serves only to build the storage keys; endless and daily games use quest level 0.
  round.questLevel = game_.mode == "quest" ? game_.level : 0;
  if (game_.start.empty() || game_.start == kFreshStart) {
    // A new game: its random source from its seed (a quest's comes with its design).
    if (round.questLevel == 0) {
      Random rng;
      rng.seed(game_.seed);
      s.SetString(round.gameKey(keys::kRng), rng.state());
      s.SetString(round.gameKey(keys::kSeed), std::to_string(game_.seed));
    }
  } else if (const std::optional<UndoPoint> start = UndoPoint::fromText(game_.start)) {
    start->restore(s);
  }
  // Comes last, once the store holds everything set above.
  scratch.profile.loadAtStartup();
}

void Replays::close() {
  if (phase_ == Phase::Off) return;
  // In this phase the next scene change swaps the player's things back, whichever scene it leads
  // to.
  phase_ = Phase::Leaving;
  engine_.loadScene(back_);
}

void Replays::sceneChanging(const std::string& next) {
  switch (phase_) {
    case Phase::Off:
      return;
    case Phase::Entering:
      swapIn();
      phase_ = Phase::On;
      return;
    case Phase::On:
      // A step back reloads the replay's own scene; any other leaves the replay.
      if (next == scene_) return;
      // A scene change that did not come through close must hand the player's store back too.
      [[fallthrough]];
    case Phase::Leaving:
      swapOut();
      phase_ = Phase::Off;
      return;
  }
}

void Replays::swapIn() {
  Services& services = engine_.services();
  // playerStore_ also marks that the player's things are swapped out. A replay opened from a
  // replay must not save them again, or it would keep the old scratch as the player's.
  const bool first = playerStore_ == nullptr;
  if (first) {
    playerStore_ = engine_.platform().prefs;
    playerProfile_ = services.find<GameData>();
    playerScores_ = services.find<ScoreServices>();
    playerSandbox_ = services.find<SandboxScoreServices>();
  }
  // The scratch of a replay before goes once the new one stands in its place.
  std::unique_ptr<Scratch> before = std::move(scratch_);
  scratch_ = std::move(pendingScratch_);
  engine_.platform().prefs = &scratch_->store;
  services.provide(scratch_->profile);
  // One sandbox object stands in under both types, so a lookup by either finds it.
  services.provide<ScoreServices>(scratch_->scores);
  services.provide(scratch_->scores);
  // The bar persists from the first replay, and building it again would give two.
  if (!first) return;
  const ViewId bar = engine_.build(nlohmann::json{{"include", kBarPart}}, {});
  if (bar) engine_.markPersistent(bar);
}

void Replays::swapOut() {
  // A replay closed before its scene came still has its scratch waiting here. In that case, if no
  // other replay ran, playerStore_ is null and there is nothing to hand back.
  pendingScratch_.reset();
  if (!playerStore_) return;
  Services& services = engine_.services();
  engine_.platform().prefs = playerStore_;
  if (playerProfile_) services.provide(*playerProfile_);
  if (playerScores_) services.provide<ScoreServices>(*playerScores_);
  if (playerSandbox_) services.provide(*playerSandbox_);
  playerStore_ = nullptr;
  for (ViewId bar : engine_.views().findAll("replayBar")) engine_.destroy(bar);
}

void Replays::togglePlay() {
  if (!active()) return;
  if (finished()) {
    // Play again from the first turn.
    while (turn_ > 0 || next_ > 0) {
      const std::size_t before = next_;
      stepBack();
      // stepBack changes nothing when there is no earlier turn to return to, and the loop would
      // then never end.
      if (next_ == before) break;
    }
  }
  // finish and stepBack both leave playing_ false, so after a rewind this flip starts the replay.
  playing_ = !playing_;
  fast_ = false;
  pauseAtTurn_.reset();
}

void Replays::cycleSpeed() {
  // The speed runs 1, 2, 4 and then 1 again.
  speed_ = speed_ >= 4 ? 1 : speed_ * 2;
}

void Replays::stepForward() {
  if (!active() || finished()) return;
  // The target is a turn, not a move: at turn 4 it is 5, and feed pauses once turn_ gets there,
  // however many moves that takes.
  pauseAtTurn_ = turn_ + 1;
  playing_ = true;
  fast_ = true;
}

// Say turns 0 and 1 began at moves 0 and 3. From turn 1 with next_ at 4, the step goes back to
// move 3; from move 3 itself it goes to move 0 and turn 0. Later entries of turnStarts_ are kept
// for when the replay passes them again.
void Replays::stepBack() {
  if (!active() || turnStarts_.empty()) return;
  std::size_t k = static_cast<std::size_t>(turn_);
  // At the very start of a turn (or before its first move) the step goes to the turn before.
  if (k >= turnStarts_.size() || next_ == turnStarts_[k].move) {
    if (k == 0) return;
    --k;
  }
  turnStarts_[k].stored.restore(scratch_->store);
  // A record left by the finished game would make frame call finish again at once.
  scratch_->store.DeleteKey(keys::kHistory);
  next_ = turnStarts_[k].move;
  turn_ = static_cast<int64_t>(k);
  playing_ = false;
  fast_ = false;
  pauseAtTurn_.reset();
  lastMoveAt_ = -1;
  verdict_.reset();
  verdictText_.clear();
  boughtMoves_ = false;
  // The scene is loaded again after the store is restored. sceneChanging sees the replay's own
  // scene and leaves the scratch in.
  engine_.loadScene(scene_);
}

void Replays::runToEnd() {
  if (!active()) return;
  playing_ = true;
  fast_ = true;
  pauseAtTurn_.reset();
}

void Replays::frame() {
  if (phase_ != Phase::On || finished()) return;
  // After open or stepBack the old scene may still stand, and its board must not get the moves.
  if (engine_.sceneSwitchPending() || engine_.sceneName() != scene_) return;
  TouchGame* board = engine_.findBehaviour<TouchGame>();
  if (!board) return;
  // The replayed game ended: its record is in the scratch history.
  if (!readHistory(scratch_->store).empty()) return finish(*board);
  const double now = engine_.time();
  if (next_ >= moves_.size()) {
    if (!board->settled()) {
      // The wait counts only while the board is settled: settled from 10 s on, the replay ends at
      // 12 s, and any movement in between starts the count again.
      lastMoveAt_ = -1;
      return;
    }
    if (lastMoveAt_ < 0) lastMoveAt_ = now;
    if (now - lastMoveAt_ >= kEndWait) finish(*board);
    return;
  }
  // Stands after the check for the end, so a paused replay with no moves left still gets its
  // verdict.
  if (!playing_) return;
  // A quest out of moves with moves still to come: the player bought more there.
  if (const Round* round = engine_.services().find<Round>();
      round && round->isFail && round->questLevel != 0 && !boughtMoves_) {
    // Keeps this to one purchase, as the round may still read as failed in the next frames. Only
    // open and stepBack clear it.
    boughtMoves_ = true;
    GameData& profile = scratch_->profile;
    // Tops up the scratch coins to the price, so the purchase does not depend on how many the
    // replay holds.
    if (profile.cCoin < QuestPlay::kExtraMovesPrice)
      profile.addCoins(QuestPlay::kExtraMovesPrice - profile.cCoin);
    engine_.click(engine_.find("btnMoreMoves"));
    return;
  }
  // The board must be ready in either case; fast_ skips only the pause between moves.
  if (!board->readyForMove() || (!fast_ && now < due_)) return;
  // True just before a turn's first move. At turn 3 with three starts stored, a fourth is added;
  // an item move then leaves turn_ at 3, so the next move stores nothing. Turns played again after
  // a step back are not stored twice either.
  if (turnStarts_.size() == static_cast<std::size_t>(turn_)) {
    if (const Round* round = engine_.services().find<Round>()) {
      turnStarts_.push_back(
          {UndoPoint::capture(scratch_->store, *round, scratch_->profile.mapType), next_});
    }
  }
  feed(*board, moves_[next_++]);
  // At x4 the pause is 0.5 / 4 = 0.125 s.
  due_ = now + kMoveSeconds / speed_;
}

void Replays::feed(TouchGame& board, const Move& move) {
  GameData& profile = scratch_->profile;
  if (move.kind == Move::Kind::Item) {
    // The item was in the player's stock when they took it.
    if (const ShopItem* item = shopItemOf(move.item)) {
      profile.*item->held = 1;
      scratch_->store.SetInt(item->key, 1);
    }
  }
  // A turn is counted by the rise in placements, so a move that places nothing leaves turn_ as it
  // is.
  const int64_t before = profile.placements;
  board.playMove(move);
  if (profile.placements <= before) return;
  ++turn_;
  if (pauseAtTurn_ && turn_ >= *pauseAtTurn_) {
    playing_ = false;
    fast_ = false;
    pauseAtTurn_.reset();
  }
}

// Takes score and board from the game's own record if it ended, else from the profile and board as
// they stand. The full board text is compared only when it is known, which it is not for a game
// from a code.
void Replays::finish(TouchGame& board) {
  const std::vector<GameRecord> ended = readHistory(scratch_->store);
  const int64_t score = ended.empty() ? scratch_->profile.cScore : ended.back().score;
  const std::string finalBoard = ended.empty() ? encodeBoard(board.grid()) : ended.back().board;
  const bool same = score == game_.score && boardCheck(finalBoard) == game_.boardCheck &&
                    (game_.board.empty() || finalBoard == game_.board);
  // From here finished() is true, so frame does nothing more until a step back or a new replay
  // clears the verdict.
  verdict_ = same;
  verdictText_ = same ? "Ends as played: " + grouped(score) + " points"
                      : "Ends at " + grouped(score) + ", not " + grouped(game_.score);
  playing_ = false;
  fast_ = false;
  engine_.log().info("replay ended: " + verdictText_);
}

}  // namespace gd
