#pragma once
// Round: the game in progress on the game screen, apart from the profile that outlives it:
// which game it is (the endless game, a quest, the tutorial), whether it is won or over, what
// holds the board still and the item of the open item shop. The board controller makes one for
// its scene, hands it to the session's services and to the profile (whose counters of the game
// in progress are kept under the round's keys), and takes it back when the scene goes.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/random.h"

namespace gd {

struct Round {
  // The quest being played (its level number, 2 .. 20), 0 in the endless game. A quest keeps
  // its game in progress under keys of its own, so it never touches the endless game's.
  int32_t questLevel = 0;
  // The scripted first game: while it runs neither the board nor the tile counters are saved.
  bool isTutorial = false;
  bool isWin = false;
  bool isFail = false;
  // `isLock`: the board takes touches only while it is Unlocked. The numbers are the ones the
  // driver's state shows.
  enum class Lock : int32_t {
    Unlocked = 0,
    Panel = 1,    // a panel of the game screen covers the board
    HudShop = 3,  // the coin shop opened from the top bar is up: the item buttons wait too
  };
  Lock isLock = Lock::Unlocked;
  std::string cBuyItem;  // item of the open item shop, "" when closed
  // The game's own random source: its tiles, fresh boards and monster steps, and nothing else,
  // saved with the board, so a resumed game draws what it would have drawn without the pause.
  Random rng;
  uint64_t seed = 0;       // where `rng` started, for the record of the game
  double playSeconds = 0;  // time on the board so far, saved with it

  // A new game's random source, from `gameSeed`.
  void startGame(uint64_t gameSeed) {
    seed = gameSeed;
    rng.seed(gameSeed);
  }

  // The key of a value of the game in progress: the key itself in the endless game,
  // "quest" + level + "_" + key in a quest.
  std::string gameKey(std::string_view key) const;
  // Every field by its own name (and the draws so far as "rngDraws"), for the driver's snapshot.
  nlohmann::json toJson() const;
};

}  // namespace gd
