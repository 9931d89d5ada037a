#pragma once
// Replays: the replay of a finished game, played again from its seed and moves through the game
// scene itself, so that it is the very game the player played, and checked at its end against
// its record. A replay never writes the player's game or history: while it runs, the scene
// reads and writes a scratch profile of its own, in memory (the stored game it starts from,
// the player's animation setting, every rank already reached so no panel interrupts it), and
// the score services are a sandbox that sends nothing. The player's store, profile and score
// services come back as the replay's scene goes, between the two scenes.
//
// The session owns one and hands it out as a service; the History screen, the driver and the
// command line open replays through it, and the replay bar (a view over the scene, made when
// the replay opens) drives it once a frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profile/undo_point.h"
#include "replay/replay_code.h"
#include "rules/move_log.h"

namespace gd {

class Engine;
class GameData;
class PrefStore;
class ScoreServices;
class SandboxScoreServices;
class TouchGame;

class Replays {
 public:
  explicit Replays(Engine& engine);
  ~Replays();
  Replays(const Replays&) = delete;
  Replays& operator=(const Replays&) = delete;

  // Opens the replay of `game` in the scene of its mode; Close goes to `back`. A game whose mode
  // has no scene in this version is refused: the reason, "" when it opened.
  std::string open(ReplayGame game, std::string back);
  // The same for a replay code, refused with the reason when it is not one.
  std::string openCode(std::string_view code, std::string back);
  // A code refused where nobody could be told at once (the command line, the page's address):
  // kept for the History screen to say, once.
  void keepRefusal(std::string why) { refusal_ = std::move(why); }
  std::string takeRefusal() { return std::exchange(refusal_, {}); }
  void close();
  bool active() const { return phase_ != Phase::Off; }
  // The game being replayed; nullptr while none is.
  const ReplayGame* game() const { return active() ? &game_ : nullptr; }

  // The controls of the replay bar.
  void togglePlay();
  bool playing() const { return playing_; }
  void cycleSpeed();  // x1, x2, x4, x1, ...
  int speed() const { return speed_; }
  // Plays on to the end of the next turn, then pauses.
  void stepForward();
  // Back to where the last turn played began, paused.
  void stepBack();
  // Plays on to the end with no pause between moves (the board still takes its own time).
  void runToEnd();

  int64_t turn() const { return turn_; }
  bool finished() const { return verdict_.has_value(); }
  // Whether the replay ended as its game did (score and board); nothing until it has ended.
  std::optional<bool> matches() const { return verdict_; }
  // What the bar says of the end: "" until then.
  const std::string& verdictText() const { return verdictText_; }

  // Once a frame, by the replay bar: the next move, when the board takes it and it is due.
  void frame();

 private:
  enum class Phase { Off, Entering, On, Leaving };
  struct Scratch;
  struct TurnStart {
    UndoPoint stored;
    std::size_t move = 0;
  };

  // Between two scenes: the scratch profile goes in or out, and the bar with it.
  void sceneChanging(const std::string& next);
  void swapIn();
  void swapOut();
  // The scratch store as the game stood before its first move.
  void prepareScratch(Scratch& scratch);
  void feed(TouchGame& board, const Move& move);
  void finish(TouchGame& board);
  std::string sceneOf() const;

  Engine& engine_;
  Phase phase_ = Phase::Off;
  ReplayGame game_;
  std::vector<Move> moves_;
  std::string scene_, back_;
  std::unique_ptr<Scratch> scratch_;         // the profile the replay's scene plays on
  std::unique_ptr<Scratch> pendingScratch_;  // the next one, until its scene comes
  // What the scratch profile stood in for, to be handed back.
  PrefStore* playerStore_ = nullptr;
  GameData* playerProfile_ = nullptr;
  ScoreServices* playerScores_ = nullptr;
  SandboxScoreServices* playerSandbox_ = nullptr;

  std::size_t next_ = 0;               // the next move to play
  int64_t turn_ = 0;                   // turns played so far
  std::vector<TurnStart> turnStarts_;  // where each turn so far began
  bool playing_ = true;
  bool fast_ = false;
  std::optional<int64_t> pauseAtTurn_;
  int speed_ = 1;
  double due_ = 0;            // game time of the next move
  double lastMoveAt_ = -1;    // game time the moves ran out
  bool boughtMoves_ = false;  // a quest's extra moves, bought again where the player did
  std::optional<bool> verdict_;
  std::string verdictText_;
  std::string refusal_;
};

}  // namespace gd
