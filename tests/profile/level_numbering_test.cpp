// The quests' records move to the new level numbers once, in one transaction of the store.
#include "profile/level_numbering.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/pref_store.h"

namespace gd {
namespace {

PrefValue I(int32_t i) {
  return {PrefValue::Kind::Int, i, ""};
}
PrefValue S(std::string s) {
  return {PrefValue::Kind::String, 0, std::move(s)};
}

// The rows of a save file: each transaction lands whole, or (a kill before its commit) not at
// all.
class RowsBackend final : public PrefBackend {
 public:
  explicit RowsBackend(PrefStore::Entries& rows, int* transactions, bool killed = false)
      : rows_(rows), transactions_(transactions), killed_(killed) {}
  bool write(const std::vector<PrefChange>& changes) override {
    if (killed_) return false;
    for (const PrefChange& c : changes) {
      if (c.value) {
        rows_.insert_or_assign(c.key, *c.value);
      } else {
        rows_.erase(c.key);
      }
    }
    ++*transactions_;
    return true;
  }
  bool sync() override { return true; }
  std::string lastError() const override { return "killed"; }

 private:
  PrefStore::Entries& rows_;
  int* transactions_;
  bool killed_;
};

class LevelNumbering : public ::testing::Test {
 protected:
  LevelNumbering() { log.setEcho(false); }
  // A run of the game over the file's rows: the store loads them and writes back to them.
  std::unique_ptr<PrefStore> open(bool killed = false) {
    return std::make_unique<PrefStore>(log, rows,
                                       std::make_unique<RowsBackend>(rows, &transactions, killed));
  }
  // A start of the game: the move, then the first frame's commit.
  bool start(bool killed = false) {
    auto store = open(killed);
    const bool moved = renumberLevels(*store);
    store->commitFrame();
    return moved;
  }

  Log log;
  PrefStore::Entries rows;
  int transactions = 0;
};

// A player who had won old levels 2 to 7 and was half way through old level 8.
const PrefStore::Entries kOldPlayer = {
    {"levelPassed", I(7)},          {"levelStar_0", I(1)},
    {"levelScore_0", I(900)},       {"levelStar_1", I(3)},
    {"levelScore_1", I(2100)},      {"levelStar_2", I(2)},
    {"levelScore_2", I(1500)},      {"levelStar_4", I(3)},
    {"levelStar_6", I(1)},          {"levelScore_6", I(3300)},
    {"quest8_jewMap", S("1_0_2_")}, {"quest8_movesUsed", S("4")},
    {"quest2_cjew", I(2)},          {"coin", S("450")},
};

TEST_F(LevelNumbering, OldRecordsMoveToTheQuestsNewNumbers) {
  rows = kOldPlayer;
  auto store = open();
  EXPECT_TRUE(renumberLevels(*store));
  store->commitFrame();
  const PrefStore::Entries expected = {
      {"levelNumbering", I(kLevelNumbering)},
      // Old level 8 (new 11) was open: every level open before stays open.
      {"levelPassed", I(12)},
      {"levelStar_0", I(1)},
      {"levelScore_0", I(900)},
      {"levelStar_1", I(3)},  // level 2 keeps its number
      {"levelScore_1", I(2100)},
      {"quest2_cjew", I(2)},
      {"levelStar_4", I(2)},  // old 3 -> new 5
      {"levelScore_4", I(1500)},
      {"levelStar_6", I(3)},   // old 5 -> new 7
      {"levelStar_12", I(1)},  // old 7 -> new 13
      {"levelScore_12", I(3300)},
      {"quest11_jewMap", S("1_0_2_")},  // old 8 -> new 11, its game in progress with it
      {"quest11_movesUsed", S("4")},
      {"coin", S("450")},
  };
  EXPECT_EQ(store->entries(), expected);
  EXPECT_EQ(rows, expected) << "written through to the file";
  EXPECT_EQ(transactions, 1) << "the whole move is one transaction";
}

TEST_F(LevelNumbering, ASecondRunChangesNothing) {
  rows = kOldPlayer;
  ASSERT_TRUE(start());
  const PrefStore::Entries once = rows;
  auto again = open();
  EXPECT_FALSE(renumberLevels(*again));
  again->commitFrame();
  EXPECT_EQ(rows, once);
  EXPECT_EQ(transactions, 1);
  // Records won after the move are in the new numbering and stay where they are.
  again->SetInt("levelStar_2", 3);
  again->commitFrame();
  EXPECT_FALSE(start());
  EXPECT_EQ(rows.at("levelStar_2"), I(3));
}

TEST_F(LevelNumbering, AKillBeforeTheCommitLeavesTheOldRecordsAndTheNextRunMovesThem) {
  rows = kOldPlayer;
  start(/*killed=*/true);
  EXPECT_EQ(rows, kOldPlayer) << "nothing of the move reached the file";
  ASSERT_TRUE(start());
  EXPECT_EQ(rows.at("levelStar_12"), I(1));
  EXPECT_EQ(rows.at("levelStar_4"), I(2));
  EXPECT_FALSE(rows.contains("levelStar_2"));
}

// A player who never played a quest stores nothing for it; the first quest marks the numbering
// before its records, which the next start then leaves where they are.
TEST_F(LevelNumbering, AFreshPlayersFirstQuestMarksTheNumbering) {
  rows = {{"coin", S("300")}, {"levelStar_0", I(1)}};
  EXPECT_FALSE(start());
  EXPECT_EQ(transactions, 0);
  auto store = open();
  renumberLevels(*store);
  markLevelNumbering(*store);
  store->SetInt("levelStar_2", 2);
  store->SetString("quest3_jewMap", "1_");
  store->commitFrame();
  EXPECT_FALSE(start());
  EXPECT_EQ(rows.at("levelStar_2"), I(2));
  EXPECT_EQ(rows.at("quest3_jewMap"), S("1_"));
  EXPECT_EQ(rows.at("levelNumbering"), I(kLevelNumbering));
}

struct Damaged {
  const char* what;
  PrefStore::Entries before;
  PrefStore::Entries after;
};
void PrintTo(const Damaged& d, std::ostream* os) {
  *os << d.what;
}

class DamagedRecords : public LevelNumbering, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedRecords, MoveAsTheyAreWithoutLosingAStar) {
  rows = GetParam().before;
  start();
  PrefStore::Entries expected = GetParam().after;
  expected.insert_or_assign("levelNumbering", I(kLevelNumbering));
  EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, DamagedRecords,
    ::testing::Values(
        Damaged{"AStarStoredAsTextMovesAsText",
                {{"levelStar_2", S("two")}},
                {{"levelStar_4", S("two")}}},
        Damaged{"AnUnreadableLevelsPassedIsRebuiltFromTheWonLevels",
                {{"levelPassed", S("seven")}, {"levelStar_6", I(2)}},
                {{"levelPassed", I(12)}, {"levelStar_12", I(2)}}},
        Damaged{"AWonLevelBeyondLevelsPassedStaysOpen",
                {{"levelPassed", I(1)}, {"levelStar_12", I(1)}},
                {{"levelPassed", I(14)}, {"levelStar_14", I(1)}}},
        Damaged{"AllLevelsOpenStaysSo", {{"levelPassed", I(25)}}, {{"levelPassed", I(25)}}},
        Damaged{"KeysThatNameNoLevelStay",
                {{"levelPassed", I(0)},
                 {"levelStar_99", I(3)},
                 {"levelStar_03", I(3)},
                 {"levelStar_", I(3)},
                 {"quest21_jewMap", S("x")},
                 {"questX_jewMap", S("x")}},
                {{"levelPassed", I(0)},
                 {"levelStar_99", I(3)},
                 {"levelStar_03", I(3)},
                 {"levelStar_", I(3)},
                 {"quest21_jewMap", S("x")},
                 {"questX_jewMap", S("x")}}},
        Damaged{"QuestTwentyIsNotQuestTwo",
                {{"quest20_jewMap", S("a")}, {"quest2_jewMap", S("b")}},
                {{"quest12_jewMap", S("a")}, {"quest2_jewMap", S("b")}}}),
    [](const auto& p) { return std::string(p.param.what); });

// The save file itself: the game that starts on an old save finds the records at their new
// numbers when it starts again, and a third start finds them unchanged.
TEST(LevelNumberingFile, TheMoveIsKeptInTheSaveFile) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "gd-numbering-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  const std::string path = (dir / "prefs.sqlite3").string();
  Log log;
  log.setEcho(false);
  {
    auto old = openPrefStore(path, log).store;
    for (const auto& [key, value] : kOldPlayer) {
      if (value.kind == PrefValue::Kind::Int) {
        old->SetInt(key, value.i);
      } else {
        old->SetString(key, value.s);
      }
    }
    ASSERT_TRUE(old->Save());
  }
  PrefStore::Entries moved;
  {
    auto store = openPrefStore(path, log).store;
    EXPECT_TRUE(renumberLevels(*store));
    ASSERT_TRUE(store->Save());
    moved = store->entries();
  }
  auto again = openPrefStore(path, log).store;
  EXPECT_FALSE(renumberLevels(*again));
  EXPECT_EQ(again->entries(), moved);
  EXPECT_EQ(again->GetInt("levelStar_12"), 1);
  EXPECT_EQ(again->GetString("quest11_jewMap"), "1_0_2_");
  fs::remove_all(dir);
}

// A marker in any form means the move happened: running it twice would scramble the stars.
TEST_F(LevelNumbering, AnyMarkerStopsTheMove) {
  rows = {{"levelNumbering", S("damaged")}, {"levelStar_2", I(2)}};
  const PrefStore::Entries before = rows;
  EXPECT_FALSE(start());
  EXPECT_EQ(rows, before);
}

}  // namespace
}  // namespace gd
