#pragma once
// UndoPoint: the stored game as it stood just before a turn, so that the turn can be taken back
// exactly: every key a turn may write (the board, the four slots, the score, the tile and step
// counters, the random state, a quest's moves, the best tile, the monsters trapped), byte for
// byte, and the coins the turn's collect paid, which go back out of the coins as they are then
// (so coins bought since stay bought).

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pref_store.h"

namespace gd {

struct Round;

// The start of a game made new from its seed (a quest's from its design): its moves play again
// from the seed alone.
inline constexpr std::string_view kFreshStart = "fresh";

class UndoPoint {
 public:
  static UndoPoint capture(const PrefStore& store, const Round& round, int32_t mapType);
  // Every captured key as it was: a value put back, a key then absent deleted.
  void restore(PrefStore& store) const;
  // The captured keys that held a value, as a JSON object, and back: the start of a game, kept
  // with its record so that its moves can be played again from it in a store that holds no
  // game. Nothing when `text` is not such an object.
  std::string toText() const;
  static std::optional<UndoPoint> fromText(std::string_view text);

  int64_t coinsPaid = 0;  // the coins the turn's collect credited

 private:
  // Each key's value as it was (none: the key was absent); a round's names are shared by every
  // turn of it.
  std::shared_ptr<const std::vector<std::string>> names_;
  std::vector<std::optional<PrefValue>> values_;
};

}  // namespace gd
