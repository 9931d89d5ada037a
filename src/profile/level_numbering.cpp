#include "profile/level_numbering.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/keys.h"

namespace gd {

namespace {

constexpr int kFirstQuest = 2;
constexpr int kLastQuest = 20;

// kNewOf[old] is the new number of old level `old`; levels 0 and 1 stay.
constexpr std::array<int, kLastQuest + 1> kNewOf = {0, 1,  2,  5,  6,  7,  4,  13, 11, 8, 3,
                                                    9, 10, 15, 17, 14, 16, 18, 19, 20, 12};

std::string questPrefix(int level) {
  return "quest" + std::to_string(level) + "_";
}

// Level numbers are one above the index of their "levelStar_" and "levelScore_" keys.
int levelOfIndexKey(std::string_view key, std::string_view prefix) {
  if (!key.starts_with(prefix)) return 0;
  const std::string_view digits = key.substr(prefix.size());
  if (digits.empty() || digits.size() > 2 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  if (digits.size() == 2 && digits[0] == '0') return 0;
  return std::stoi(std::string(digits)) + 1;
}

int levelOfQuestKey(std::string_view key) {
  for (int level = kFirstQuest; level <= kLastQuest; ++level) {
    if (key.starts_with(questPrefix(level))) return level;
  }
  return 0;
}

bool moves(int level) {
  return level >= kFirstQuest && level <= kLastQuest && kNewOf[level] != level;
}

// The key of the same record under the quest's new number.
std::string renamed(std::string_view key, int level) {
  const int now = kNewOf[level];
  for (std::string_view prefix :
       {std::string_view("levelStar_"), std::string_view("levelScore_")}) {
    if (levelOfIndexKey(key, prefix) == level) return std::string(prefix) + std::to_string(now - 1);
  }
  return questPrefix(now) + std::string(key.substr(questPrefix(level).size()));
}

int recordLevel(std::string_view key) {
  if (int level = levelOfIndexKey(key, "levelStar_")) return level;
  if (int level = levelOfIndexKey(key, "levelScore_")) return level;
  return levelOfQuestKey(key);
}

// The highest level open to the player once the levels are renumbered: every level open
// before (level 2, and each up to one past "levelPassed") and any level already won, however
// the records came to disagree, at its new number.
int highestOpenRenumbered(const PrefStore& store, int passed) {
  int top = kFirstQuest;
  for (int old = kFirstQuest; old <= kLastQuest; ++old) {
    if (old <= passed + 1 || store.GetInt(keys::levelStar(old - 1), 0) > 0) {
      top = std::max(top, kNewOf[old]);
    }
  }
  return top;
}

}  // namespace

int newLevelNumber(int old) {
  return old >= kFirstQuest && old <= kLastQuest ? kNewOf[old] : old;
}

void markLevelNumbering(PrefStore& store) {
  if (!store.HasKey(kLevelNumberingKey)) store.SetInt(kLevelNumberingKey, kLevelNumbering);
}

bool renumberLevels(PrefStore& store) {
  if (store.HasKey(kLevelNumberingKey)) return false;
  // A player who never played a quest has nothing to move; the first quest marks the numbering
  // before it stores anything (markLevelNumbering).
  const bool anyRecord =
      store.HasKey(keys::kLevelPassed) ||
      std::any_of(store.entries().begin(), store.entries().end(), [](const auto& entry) {
        const int level = recordLevel(entry.first);
        return level >= kFirstQuest && level <= kLastQuest;
      });
  if (!anyRecord) return false;
  // An unreadable "levelPassed" reads as 0 (with a log line): the won levels still open theirs.
  const int passed = store.GetInt(keys::kLevelPassed, 0);
  const int top = highestOpenRenumbered(store, passed);
  std::map<std::string, PrefValue> moved;
  std::vector<std::string> old;
  for (const auto& [key, value] : store.entries()) {
    const int level = recordLevel(key);
    if (!moves(level)) continue;
    old.push_back(key);
    moved.emplace(renamed(key, level), value);
  }
  // The keys left behind are cleared first: a record the new level had not earned under its
  // old number must not stay on it.
  for (const std::string& key : old) store.DeleteKey(key);
  for (const auto& [key, value] : moved) {
    if (value.kind == PrefValue::Kind::Int) {
      store.SetInt(key, value.i);
    } else {
      store.SetString(key, value.s);
    }
  }
  // Levels 1 and 2 are always open, and "levelPassed" p opens every level up to p + 1.
  if (top > std::max(kFirstQuest, passed + 1)) store.SetInt(keys::kLevelPassed, top - 1);
  markLevelNumbering(store);
  if (!old.empty()) {
    store.log().info("levels: " + std::to_string(old.size()) +
                     " records moved to the new level numbers");
  }
  return !old.empty();
}

}  // namespace gd
