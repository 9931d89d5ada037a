#pragma once
// GameData: the one player profile of the process. It holds coins, scores, the sound settings,
// the item stock, the statistics of the game in progress and the flags that the game scene's
// controls and board share (won, ended, input lock, tutorial). Every counter change is written
// to the bound PrefStore at once; the store's frame commit makes a whole turn durable together.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/view.h"
#include "profile/tile_numbers.h"

namespace gd {

class PrefStore;
class MainScript;

// The top number tile; bounds the counters that clearGame resets.

class GameData {
 public:
  static GameData& getInstance();
  // The store every profile read and write goes to. Without one (or after bind(nullptr)) the
  // profile uses a private memory-only store, so nothing ever writes through a null pointer.
  static void bind(PrefStore* store);
  // Tests: a fresh profile and the class-wide fields back at their defaults.
  static void resetInstance();

  void resetData();
  void addJewNo(int32_t type);
  void addKill(int32_t type, int32_t num);
  void addStep();
  void addItemUse();
  void clearGame();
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
  int64_t nj1 = 0, nj2 = 0, nj3 = 0, nj4 = 0, nj5 = 0, nj6 = 0, nj7 = 0, nj8 = 0, nj9 = 0, nj10 = 0;
  int64_t nj200 = 0, nj201 = 0, nj202 = 0;
  MainScript* main = nullptr;  // the HUD controller of the current game scene
  ViewId maing;                // "gameContainer" of the current game scene
  int32_t nAllFit = 0, nBomb = 0, nShove = 0;
  std::string cBuyItem;  // item of the open item shop, "" when closed
  int32_t bestJew = 4;   // never below 4, never above 12
  bool isWin = false;
  bool isFail = false;
  int32_t isLock = 0;  // 0 free; 1 a panel covers the board; 3 the HUD's coin shop is up
  std::vector<int32_t> lvStar;

  static inline int32_t totalLevel = 20;
  static inline int32_t mapType = 2;
  static inline bool isTutorial = false;

 private:
  int64_t* counter(int32_t code);
  PrefStore& store() const;
  // The 64-bit value stored as decimal text under key; def when absent or unparsable.
  int64_t readInt64(std::string_view key, int64_t def) const;
  void writeInt64(std::string_view key, int64_t value) const;
};

}  // namespace gd
