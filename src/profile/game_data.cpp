/*
 * Holds the player's profile in memory and writes most changes straight through to the preference
 * store. The current round decides which keys a game's own values use, while coins, items and
 * level records share one set of keys across all games. A round is therefore set first, then
 * resetData() and loadForGameScene() fill the fields from its keys. When a game ends, clearGame()
 * turns those fields and the stored board into a history record before wiping the game's keys.
 */
#include "profile/game_data.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/calendar.h"
#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/saturating.h"
#include "profile/daily.h"
#include "profile/history.h"
#include "profile/keys.h"
#include "profile/level_numbering.h"
#include "profile/round.h"

namespace gd {
namespace {

constexpr int32_t kTopNumber = 10;  // the number tiles' counters are nj1 .. nj10

// The landing counters by tile code.
constexpr std::pair<int32_t, int64_t GameData::*> kCounters[] = {
    {1, &GameData::nj1},     {2, &GameData::nj2},     {3, &GameData::nj3},
    {4, &GameData::nj4},     {5, &GameData::nj5},     {6, &GameData::nj6},
    {7, &GameData::nj7},     {8, &GameData::nj8},     {9, &GameData::nj9},
    {10, &GameData::nj10},   {200, &GameData::nj200}, {201, &GameData::nj201},
    {202, &GameData::nj202},
};

}  // namespace

// Without a store the profile makes its own, and the log must exist first because the store is
// built on it. A store passed in gets its levels renumbered before any level key is read here.
GameData::GameData(PrefStore* store) : store_(store) {
  if (store_) {
    renumberLevels(*store_);
    return;
  }
  ownLog_ = std::make_unique<Log>();
  ownStore_ = std::make_unique<PrefStore>(*ownLog_);
  store_ = ownStore_.get();
}

GameData::~GameData() = default;

PrefStore& GameData::store() const {
  return *store_;
}

// 64-bit values are kept as decimal text. A missing key yields the default's own text, which
// parses back, so the warning is for text that was really stored. The bad text is left in the
// store.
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

// Null for a code without a counter, such as 11 or 12; callers must check.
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

// Keeps a pointer, not a copy: the round must stay alive until endRound(), and later changes to
// it, such as isFail, are seen here. Nothing is reloaded, so the fields still hold the previous
// game's values until the load calls are made.
void GameData::beginRound(const Round& round) {
  round_ = &round;
}

// Only the current round can end itself, so a late call for an older one does not drop its
// successor.
void GameData::endRound(const Round& round) {
  if (round_ == &round) round_ = nullptr;
}

// With no round set, the plain key is used.
std::string GameData::gameKey(std::string_view key) const {
  return round_ ? round_->gameKey(key) : std::string(key);
}

int32_t GameData::questLevel() const {
  return round_ ? round_->questLevel : 0;
}

bool GameData::inTutorial() const {
  return round_ && round_->isTutorial;
}

// Reads through gameKey(), so the round must be set beforehand. The best tile and the map type are
// not tied to a round.
void GameData::resetData() {
  bestJew = store().GetInt(keys::kBestJew, 4);
  mapType = store().GetInt(keys::kMapType, 2);
  for (const auto& [code, field] : kCounters) this->*field = readInt64(gameKey(keys::nj(code)), 0);
  gameStep = readInt64(gameKey(keys::kGameStep), 0);
  itemUsed = readInt64(gameKey(keys::kItemUsed), 0);
  // Moves are counted in quests only, as in addMove().
  movesUsed = questLevel() == 0 ? 0 : readInt64(gameKey(keys::kMovesUsed), 0);
  placements = readInt64(gameKey(keys::kPlacements), 0);
}

// With a best tile of 4, a 5 raises nj5 and makes 5 the best, while 200 raises nj200 alone. The
// tutorial changes neither.
void GameData::addJewNo(int32_t type) {
  if (inTutorial()) return;
  if (int64_t* c = counter(type)) {
    *c = saturatingAdd(*c, 1);
    writeInt64(gameKey(keys::nj(type)), *c);
  }
  // Relics, items and monsters are all above 12 and never count as the best tile.
  if (type >= bestJew && type <= 12) {
    bestJew = type;
    store().SetInt(keys::kBestJew, type);
  }
}

// Kills are kept per map type as well as per monster. Types other than the counted one write
// nothing.
void GameData::addKill(int32_t type, int32_t num) {
  const std::string key = keys::monsterKilled(type, mapType);
  const int64_t old = readInt64(key, 0);
  if (type != keys::kCountedMonster) return;
  writeInt64(key, saturatingAdd(old, num));
}

// Adds to the field and not to the stored amount, so the coins must have been loaded first or the
// stored amount is overwritten.
void GameData::addCoins(int64_t delta) {
  cCoin = saturatingAdd(cCoin, delta);
  writeInt64(keys::kCoin, cCoin);
}

// Call it after the coins were added: the count runs from the old amount up to what cCoin holds at
// this moment.
void GameData::countCoinsUp(int64_t from, double start, double seconds) {
  coinCount_ = {from, cCoin, start, seconds};
}

int64_t GameData::coinsOnShow(double now) const {
  const CoinCount& c = coinCount_;
  // If the coins have changed since the count began, its target is out of date and the true amount
  // shows at once. A count that would not rise, or has no duration, is skipped too.
  if (c.to != cCoin || c.from >= c.to || c.seconds <= 0) return cCoin;
  const double t = std::clamp((now - c.start) / c.seconds, 0.0, 1.0);
  // Starts and ends slowly. From 100 to 200 over 2 seconds, after 0.5 s: t is 0.25, eased is
  // 0.15625, and 15.625 rounds to 16, so 116 shows.
  const double eased = t * t * (3 - 2 * t);
  const int64_t span = saturatingSub(c.to, c.from);
  const double gained = static_cast<double>(span) * eased;
  // Near the 64-bit top a double no longer converts back: the whole span stands in for it.
  const int64_t step = gained < 9e18 ? static_cast<int64_t>(std::llround(gained)) : span;
  return std::min(c.to, saturatingAdd(c.from, step));
}

void GameData::saveScoreAndCoins() {
  writeInt64(gameKey(keys::kScore), cScore);
  writeInt64(keys::kCoin, cCoin);
}

bool GameData::recordBestScore(int64_t total) {
  // The field may be behind the store, so the higher of the two is the mark to beat.
  bestScore = std::max(bestScore, readInt64(keys::kBestScore, 0));
  // A tie counts as a record: against 500, a total of 500 returns true and 499 false.
  if (total < bestScore) return false;
  bestScore = total;
  writeInt64(keys::kBestScore, bestScore);
  return true;
}

void GameData::recordLevel(int32_t level, int32_t score, int32_t stars) {
  PrefStore& s = store();
  // With 10 levels, passing level 3 opens 4. The last one, 9, gives 0, which never raises
  // levelPassed.
  const int32_t next = level < totalLevel - 1 ? level + 1 : 0;
  // Against what is stored too: a game opened straight into a level has not loaded the levels
  // passed, and a win must never lock levels already open.
  levelPassed = std::max(levelPassed, s.GetInt(keys::kLevelPassed, 0));
  if (levelPassed < next) {
    s.SetInt(keys::kLevelPassed, next);
    levelPassed = next;
  }
  const std::string scoreKey = keys::levelScore(level);
  // The stored score and stars only ever rise, so replaying a level with a poorer result costs
  // nothing.
  if (s.GetInt(scoreKey, 0) < score) s.SetInt(scoreKey, score);
  const std::string starKey = keys::levelStar(level);
  if (s.GetInt(starKey, 0) < stars) s.SetInt(starKey, stars);
  // The list is empty until loadAtStartup() has run; without it the star update and the new total
  // are skipped.
  if (lvStar.empty()) return;
  if (level >= 0 && static_cast<std::size_t>(level) < lvStar.size()) {
    lvStar[static_cast<std::size_t>(level)] = stars;
  } else {
    s.log().warn("level " + std::to_string(level) + " has no star entry");
  }
  int64_t sum = 0;
  for (int32_t l = 0; l < totalLevel; ++l)
    sum = saturatingAdd(sum, s.GetInt(keys::levelScore(l), 0));
  // In memory bestScore now stands for the sum of the stored level scores; kBestScore is not
  // written here.
  bestScore = sum;
}

void GameData::addStep() {
  gameStep = saturatingAdd(gameStep, 1);
  writeInt64(gameKey(keys::kGameStep), gameStep);
}

// Outside a quest nothing is counted or stored.
void GameData::addMove() {
  if (questLevel() == 0) return;
  movesUsed = saturatingAdd(movesUsed, 1);
  writeInt64(gameKey(keys::kMovesUsed), movesUsed);
}

void GameData::addPlacement() {
  if (inTutorial()) return;
  placements = saturatingAdd(placements, 1);
  writeInt64(gameKey(keys::kPlacements), placements);
}

void GameData::addItemUse() {
  itemUsed = saturatingAdd(itemUsed, 1);
  writeInt64(gameKey(keys::kItemUsed), itemUsed);
}

// The fields in memory keep their values; resetData() and loadForGameScene() must run before they
// describe the next game.
void GameData::clearGame() {
  PrefStore& s = store();
  // Only a game that was won or lost leaves a record. One cleared midway, or a tutorial, is just
  // wiped.
  if (round_ && !round_->isTutorial && (round_->isFail || round_->isWin)) {
    // Must precede the deletions below, since the record reads the board, moves, start and play
    // time from the store.
    const GameRecord record = finishedRecord();
    appendToHistory(s, record);
    // For a daily the record's level is its date, which is what the streak needs.
    if (record.mode == "daily") recordDailyEnd(s, record.level, record.score);
  }
  // The number counters are set to "0" while the other keys are deleted; resetData() reads both as
  // 0.
  for (int32_t i = 1; i <= kTopNumber; ++i) s.SetString(gameKey(keys::nj(i)), "0");
  for (std::string_view key :
       {std::string_view("nj200"), std::string_view("nj201"), std::string_view("nj202"),
        keys::kGameStep, keys::kItemUsed, keys::kScore, keys::kJewMap, keys::kExtraMoves,
        keys::kMovesUsed, keys::kRng, keys::kSeed, keys::kMoves, keys::kPlacements, keys::kStart,
        keys::kPlayTime}) {
    s.DeleteKey(gameKey(key));
  }
  s.log().info("clearing...");
  for (std::string_view key : {keys::kCPreview, keys::kCJew, keys::kReady1, keys::kReady2}) {
    s.DeleteKey(gameKey(key));
  }
  // Durable with the frame's commit, in the same transaction as whatever ended the game (a
  // quest's records, the score board's), so that no kill can land between the two.
  s.syncAtCommit();
}

// Needs a round, which clearGame() has checked. Score and counters come from the fields, so these
// must have been loaded for this same round.
GameRecord GameData::finishedRecord() const {
  GameRecord r;
  r.time = utcNow();
  r.level = questLevel();
  r.mode = r.level == 0 ? "endless" : "quest";
  r.result = r.level == 0 ? "over" : round_->isWin ? "won" : "failed";
  // Overrides the mode and level set above; the result stays "over" as long as the daily has no
  // quest level.
  if (round_->dailyDate != 0) {
    r.mode = "daily";
    r.level = round_->dailyDate;
  }
  r.seed = std::to_string(round_->seed);
  r.score = cScore;
  // Goes down from 10 and stops at the first number that has landed: with nj7 at 2 and nothing
  // higher, the best tile is 7. It stays 0 if none has.
  for (int32_t code = kTopNumber; code >= 1 && r.bestTile == 0; --code) {
    if (nj(code) > 0) r.bestTile = code;
  }
  r.placements = placements;
  r.trapped = nj200;
  r.moves = store().GetString(gameKey(keys::kMoves), "");
  // Whole seconds, rounded down: 61999 becomes 61.
  r.seconds = readInt64(gameKey(keys::kPlayTime), 0) / 1000;
  r.board = store().GetString(gameKey(keys::kJewMap), "");
  r.start = store().GetString(gameKey(keys::kStart), "");
  r.crowns = nj202;
  return r;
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
  // Reads the plain key whatever round is set, unlike loadForGameScene().
  cScore = readInt64(keys::kScore, 0);
  // Raises the best score in memory only; it reaches the store through recordBestScore().
  if (bestScore <= cScore) bestScore = cScore;
}

// The score depends on the round, so beginRound() comes before this.
void GameData::loadForGameScene() {
  PrefStore& s = store();
  // The art set comes first: every view of the scene is made from it.
  mapType = s.GetInt(keys::kMapType, 2);
  cScore = readInt64(gameKey(keys::kScore), 0);
  // A profile with no stored coins starts with 300.
  cCoin = readInt64(keys::kCoin, 300);
  nAllFit = s.GetInt(keys::kNAllFit, 0);
  nBomb = s.GetInt(keys::kNBomb, 0);
  nShove = s.GetInt(keys::kNShove, 0);
  nUndo = s.GetInt(keys::kNUndo, 0);
}

// A snapshot of the fields, not of the store: the counters appear under their plain names whatever
// the round, and a coin count under way is left out.
nlohmann::json GameData::toJson() const {
  nlohmann::json j = {
      {"cCoin", cCoin},         {"cScore", cScore},     {"bestScore", bestScore},
      {"bestJew", bestJew},     {"mapType", mapType},   {"nAllFit", nAllFit},
      {"nBomb", nBomb},         {"nShove", nShove},     {"nUndo", nUndo},
      {"gameStep", gameStep},   {"itemUsed", itemUsed}, {"movesUsed", movesUsed},
      {"isSoundOn", isSoundOn}, {"isSfxOn", isSfxOn},   {"levelPassed", levelPassed},
      {"cLevel", cLevel},       {"lvStar", lvStar},     {"totalLevel", totalLevel},
  };
  for (const auto& [code, field] : kCounters) j[keys::nj(code)] = this->*field;
  return j;
}

}  // namespace gd
