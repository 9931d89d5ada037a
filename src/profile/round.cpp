/*
 * Builds the store keys for values of the game in progress and the JSON snapshot of the round.
 */
#include "profile/round.h"

#include <nlohmann/json.hpp>

namespace gd {

std::string Round::gameKey(std::string_view key) const {
  // The date is tested first, so "score" becomes "daily_score" whatever questLevel holds.
  if (dailyDate != 0) return "daily_" + std::string(key);
  if (questLevel == 0) return std::string(key);
  return "quest" + std::to_string(questLevel) + "_" + std::string(key);
}

nlohmann::json Round::toJson() const {
  return {
      {"questLevel", questLevel}, {"dailyDate", dailyDate},
      {"isTutorial", isTutorial}, {"isWin", isWin},
      {"isFail", isFail},         {"isLock", static_cast<int32_t>(isLock)},
      {"cBuyItem", cBuyItem},     {"rngDraws", rng.draws()},
  };
}

}  // namespace gd
