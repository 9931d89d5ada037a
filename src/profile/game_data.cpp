#include "profile/game_data.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/keys.h"

namespace gd {
namespace {

std::unique_ptr<GameData> instance;
PrefStore* bound = nullptr;

PrefStore& fallbackStore() {
  static Log log;
  static PrefStore store(log);
  return store;
}

// Counters stop at the top instead of wrapping round into negative numbers.
int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return sum;
}

constexpr int32_t kMonsterCode = 1001;

// The landing counters by tile code.
constexpr std::pair<int32_t, int64_t GameData::*> kCounters[] = {
    {1, &GameData::nj1},     {2, &GameData::nj2},     {3, &GameData::nj3},
    {4, &GameData::nj4},     {5, &GameData::nj5},     {6, &GameData::nj6},
    {7, &GameData::nj7},     {8, &GameData::nj8},     {9, &GameData::nj9},
    {10, &GameData::nj10},   {200, &GameData::nj200}, {201, &GameData::nj201},
    {202, &GameData::nj202},
};

}  // namespace

GameData& GameData::getInstance() {
  if (!instance) instance = std::make_unique<GameData>();
  return *instance;
}

void GameData::bind(PrefStore* store) {
  bound = store;
}

void GameData::resetInstance() {
  instance.reset();
  totalLevel = 20;
  mapType = 2;
  isTutorial = false;
}

PrefStore& GameData::store() const {
  return bound ? *bound : fallbackStore();
}

int64_t GameData::readInt64(std::string_view key, int64_t def) const {
  const std::string text = store().GetString(key, decimal(def));
  if (auto value = parseInt64(text)) return *value;
  store().log().warn("profile: \"" + std::string(key) + "\" holds \"" + text +
                     "\", not a whole number; using " + decimal(def));
  return def;
}

void GameData::writeInt64(std::string_view key, int64_t value) const {
  store().SetString(key, decimal(value));
}

int64_t* GameData::counter(int32_t code) {
  for (const auto& [c, field] : kCounters) {
    if (c == code) return &(this->*field);
  }
  return nullptr;
}

int64_t GameData::nj(int32_t code) const {
  for (const auto& [c, field] : kCounters) {
    if (c == code) return this->*field;
  }
  return 0;
}

void GameData::resetData() {
  isLock = 0;
  isWin = false;
  isFail = false;
  cBuyItem.clear();
  bestJew = store().GetInt(keys::kBestJew, 4);
  mapType = store().GetInt(keys::kMapType, 2);
  for (const auto& [code, field] : kCounters) this->*field = readInt64(keys::nj(code), 0);
  gameStep = readInt64(keys::kGameStep, 0);
  itemUsed = readInt64(keys::kItemUsed, 0);
}

void GameData::addJewNo(int32_t type) {
  if (isTutorial) return;
  if (int64_t* c = counter(type)) {
    *c = saturatingAdd(*c, 1);
    writeInt64(keys::nj(type), *c);
  }
  // Relics, items and monsters are all above 12 and never count as the best tile.
  if (type >= bestJew && type <= 12) {
    bestJew = type;
    store().SetInt(keys::kBestJew, type);
  }
}

void GameData::addKill(int32_t type, int32_t num) {
  const std::string key = keys::monsterKilled(type, mapType);
  const int64_t old = readInt64(key, 0);
  if (type != kMonsterCode) return;
  writeInt64(key, saturatingAdd(old, num));
}

void GameData::addStep() {
  gameStep = saturatingAdd(gameStep, 1);
  writeInt64(keys::kGameStep, gameStep);
}

void GameData::addItemUse() {
  itemUsed = saturatingAdd(itemUsed, 1);
  writeInt64(keys::kItemUsed, itemUsed);
}

void GameData::clearGame() {
  PrefStore& s = store();
  for (int32_t i = 1; i <= kMaxN; ++i) s.SetString(keys::nj(i), "0");
  for (std::string_view key :
       {std::string_view("nj200"), std::string_view("nj201"), std::string_view("nj202"),
        keys::kGameStep, keys::kItemUsed, keys::kScore, keys::kJewMap}) {
    s.DeleteKey(key);
  }
  s.log().info("clearing...");
  for (std::string_view key : {keys::kCPreview, keys::kCJew, keys::kReady1, keys::kReady2}) {
    s.DeleteKey(key);
  }
  s.Save();
}

void GameData::loadAtStartup() {
  PrefStore& s = store();
  lvStar.clear();  // a second call must not double the list
  for (int32_t i = 0; i < totalLevel; ++i) lvStar.push_back(s.GetInt(keys::levelStar(i), 0));
  levelPassed = s.GetInt(keys::kLevelPassed, 0);
  cLevel = levelPassed;
  isSoundOn = s.GetInt(keys::kSound, 0);
  isSfxOn = s.GetInt(keys::kSfx, 0);
  bestScore = readInt64(keys::kBestScore, 0);
  cScore = readInt64(keys::kScore, 0);
  if (bestScore <= cScore) bestScore = cScore;
}

void GameData::loadForGameScene() {
  PrefStore& s = store();
  cScore = readInt64(keys::kScore, 0);
  cCoin = readInt64(keys::kCoin, 300);
  nAllFit = s.GetInt(keys::kNAllFit, 0);
  nBomb = s.GetInt(keys::kNBomb, 0);
  nShove = s.GetInt(keys::kNShove, 0);
}

nlohmann::json GameData::toJson() const {
  nlohmann::json j = {
      {"cCoin", cCoin},         {"cScore", cScore},     {"bestScore", bestScore},
      {"bestJew", bestJew},     {"mapType", mapType},   {"isLock", isLock},
      {"isWin", isWin},         {"isFail", isFail},     {"isTutorial", isTutorial},
      {"nAllFit", nAllFit},     {"nBomb", nBomb},       {"nShove", nShove},
      {"cBuyItem", cBuyItem},   {"gameStep", gameStep}, {"itemUsed", itemUsed},
      {"isSoundOn", isSoundOn}, {"isSfxOn", isSfxOn},   {"levelPassed", levelPassed},
      {"cLevel", cLevel},       {"lvStar", lvStar},     {"totalLevel", totalLevel},
  };
  for (const auto& [code, field] : kCounters) j[keys::nj(code)] = this->*field;
  return j;
}

}  // namespace gd
