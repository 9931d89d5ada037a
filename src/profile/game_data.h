#pragma once
// GameData: the player profile of the session. It holds coins, scores, the sound settings,
// the item stock and the statistics of the game in progress; what the game in progress is (a
// quest, the tutorial, won, ended, locked) is its Round's. Every counter change is written
// to the bound PrefStore at once; the store's frame commit makes a whole turn durable together.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace gd {

class Log;
class PrefStore;
struct GameRecord;
struct Round;

class GameData {
 public:
  // `store` takes every profile read and write and must outlive the profile. Without one the
  // profile keeps a private memory-only store, so nothing ever writes through a null pointer.
  explicit GameData(PrefStore* store = nullptr);
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  void resetData();
  void addJewNo(int32_t type);
  void addKill(int32_t type, int32_t num);
  void addStep();
  void addItemUse();
  // One placement of a quest, merging or not (a bomb's use is one too): its budget's count.
  // Nothing in the endless game.
  void addMove();
  // One turn played (a placement, an item used, a collect), in every game.
  void addPlacement();
  // The game in progress goes. One that ended (the endless game over, a quest won or failed)
  // is first appended to the history, in the same commit.
  void clearGame();
  // Every coin change goes through here: `delta` (a grant, or minus a price) joins `cCoin`,
  // which is stored under "coin" at once. Stops at the top instead of wrapping.
  void addCoins(int64_t delta);
  // The number the coin counters show at game time `now`: `cCoin`, except while a count-up
  // runs. countCoinsUp starts one: from `from` at `start` to the present `cCoin` over `seconds`,
  // eased; any other change of `cCoin` meanwhile ends it at the new total.
  void countCoinsUp(int64_t from, double start, double seconds);
  int64_t coinsOnShow(double now) const;
  // The running game's score and coins under "score" and "coin", saved with the board.
  void saveScoreAndCoins();
  // The end of a game: a total at least as good as the best score (the stored one counts too,
  // for a session that never ran the start-up load) becomes the best and is stored.
  // Returns whether it did.
  bool recordBestScore(int64_t total);
  // A level won: "levelPassed" moves on to the next level (the first after the last), the
  // level's score and stars are kept when better, and `bestScore` becomes the sum of the stored
  // level scores.
  void recordLevel(int32_t level, int32_t score, int32_t stars);
  // Once per process, when the main menu first starts (run by the audio manager).
  void loadAtStartup();
  // At every game-scene start.
  void loadForGameScene();

  // The landing counter of tile code 1 .. 10 or 200 .. 202; 0 for any other code.
  int64_t nj(int32_t code) const;
  // Every field by its own name, for the driver's snapshot.
  nlohmann::json toJson() const;

  int32_t levelPassed = 0;
  int32_t cLevel = 0;
  int64_t cScore = 0;
  int64_t cCoin = 0;
  int64_t bestScore = 0;
  int32_t isSoundOn = 0;  // 0 music plays, 1 muted
  int32_t isSfxOn = 0;    // 0 effects play, 1 muted
  int64_t gameStep = 0;
  int64_t itemUsed = 0;
  int64_t movesUsed = 0;   // a quest's placements, apart from gameStep (no merge counts there)
  int64_t placements = 0;  // turns played in the game in progress (its history record's count)
  int64_t nj1 = 0, nj2 = 0, nj3 = 0, nj4 = 0, nj5 = 0, nj6 = 0, nj7 = 0, nj8 = 0, nj9 = 0, nj10 = 0;
  int64_t nj200 = 0, nj201 = 0, nj202 = 0;
  int32_t nAllFit = 0, nBomb = 0, nShove = 0;
  int32_t nUndo = 0;    // Undo items in stock: each takes back the last turn
  int32_t bestJew = 4;  // never below 4, never above 12
  std::vector<int32_t> lvStar;

  static constexpr int32_t totalLevel = 20;
  int32_t mapType = 2;
  // The game in progress whose counters these are, from the game scene's start to its end;
  // outside a game scene, none: the counters then stand for the endless game. A round that ends
  // after the next one began (a scene reloaded) leaves the next one in place.
  void beginRound(const Round& round);
  void endRound(const Round& round);
  const Round* round() const { return round_; }

 private:
  int64_t* counter(int32_t code);
  // The record of the game that just ended.
  GameRecord finishedRecord() const;
  std::string gameKey(std::string_view key) const;
  int32_t questLevel() const;
  bool inTutorial() const;
  PrefStore& store() const;
  // The 64-bit value stored as decimal text under key; def when absent or unparsable.
  int64_t readInt64(std::string_view key, int64_t def) const;
  void writeInt64(std::string_view key, int64_t value) const;

  struct CoinCount {
    int64_t from = 0, to = 0;
    double start = 0, seconds = 0;
  };
  CoinCount coinCount_;
  PrefStore* store_;
  const Round* round_ = nullptr;
  std::unique_ptr<Log> ownLog_;  // with ownStore_, when no store was handed in
  std::unique_ptr<PrefStore> ownStore_;
};

}  // namespace gd
