#include "profile/round.h"

#include <nlohmann/json.hpp>

namespace gd {

std::string Round::gameKey(std::string_view key) const {
  if (questLevel == 0) return std::string(key);
  return "quest" + std::to_string(questLevel) + "_" + std::string(key);
}

nlohmann::json Round::toJson() const {
  return {
      {"questLevel", questLevel},
      {"isTutorial", isTutorial},
      {"isWin", isWin},
      {"isFail", isFail},
      {"isLock", static_cast<int32_t>(isLock)},
      {"cBuyItem", cBuyItem},
      {"rngDraws", rng.draws()},
  };
}

}  // namespace gd
