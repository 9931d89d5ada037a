// The save file: every stored key comes back exactly as it was stored, a store replaced from it
// holds exactly its keys after one transaction, any file that is not a whole save of ours is
// refused with its reason, and the summary counts what the player would count.
#include "profile/save_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/recording_backend.h"

namespace gd {
namespace {

using nlohmann::json;

PrefValue num(int32_t i) {
  return {.kind = PrefValue::Kind::Int, .i = i, .s = {}};
}
PrefValue text(std::string s) {
  return {.kind = PrefValue::Kind::String, .i = 0, .s = std::move(s)};
}

// Keys of every sort a save can hold, awkward bytes and extremes among them.
PrefStore::Entries awkwardSave() {
  return {
      {"coin", text("1234")},
      {"bestScore", text("98765")},
      {"score", text("100")},
      {"jewMap", text("1_2_3_0_0_0_")},
      {"quest7_jewMap", text("4_4_0_")},
      {"quest12_jewMap", text("")},
      {"levelStar_3", num(3)},
      {"levelStar_8", num(1)},
      {"levelStar_9", num(0)},
      {"history", text(R"([{"score":5},{"score":9}])")},
      {"bestjew", num(INT32_MIN)},
      {"nUndo", num(INT32_MAX)},
      {"", text("an empty key")},
      {"quotes \" and \\ and \n", text("tab\there, nul \0 inside" + std::string(1, '\0'))},
      {"snowman \xe2\x98\x83", text("caf\xc3\xa9")},
      {"bad \xff key", text("bad \xc3 value \x80")},
      {"kindflip", num(0)},
  };
}

TEST(SaveTransfer, EveryKeyComesBackByteForByte) {
  const PrefStore::Entries saved = awkwardSave();
  const std::string file = exportSave(saved, "2027-01-02T22:30:00Z");
  const SaveRead read = readSave(file);
  ASSERT_TRUE(read.entries) << read.error;
  EXPECT_EQ(*read.entries, saved);
  // The same keys give the same file: nothing depends on the order they were written in.
  EXPECT_EQ(exportSave(*read.entries, "2027-01-02T22:30:00Z"), file);
  EXPECT_EQ(json::parse(file)["format"], "glimmerdeep-save");
  EXPECT_EQ(json::parse(file)["version"], 1);
}

// The checksum is zlib's CRC-32 of the file without it, written compactly in name order, so any
// tool can check a file.
TEST(SaveTransfer, TheChecksumIsTheCrc32OfTheRestOfTheFile) {
  const json file = json::parse(exportSave({{"coin", text("300")}}, "2027-01-02T22:30:00Z"));
  EXPECT_EQ(file["crc32"], "f989553e");
  EXPECT_EQ(saveChecksum(file), "f989553e");
}

TEST(SaveTransfer, ReplacingMakesTheStoreExactlyTheFileInOneTransaction) {
  Log log;
  log.setEcho(false);
  std::vector<std::vector<PrefChange>> commits;
  PrefStore store(log, {{"coin", text("5")}, {"kindflip", text("was text")}, {"stale", num(1)}},
                  std::make_unique<RecordingBackend>(commits));
  const PrefStore::Entries file = awkwardSave();
  replaceSave(store, file);
  store.commitFrame();
  EXPECT_EQ(store.entries(), file);
  ASSERT_EQ(commits.size(), 1u);
  // The key that is not in the file goes in the same transaction.
  EXPECT_TRUE(std::any_of(commits[0].begin(), commits[0].end(),
                          [](const PrefChange& c) { return c.key == "stale" && !c.value; }));
}

TEST(SaveTransfer, TheSummaryCountsWhatThePlayerWouldCount) {
  PrefStore::Entries save = awkwardSave();
  save["dailyBoard_jewMap"] = text("1_0_");
  const SaveSummary s = summarise(save);
  EXPECT_EQ(s.coins, 1234);
  EXPECT_EQ(s.bestScore, 98765);
  EXPECT_EQ(s.levelsPassed, 2);
  EXPECT_EQ(s.stars, 4);
  EXPECT_TRUE(s.endless);
  EXPECT_EQ(s.quests, std::vector<int32_t>({7}));  // quest 12's board is empty: not in progress
  EXPECT_TRUE(s.daily);
  EXPECT_EQ(s.finishedGames, 2);
  EXPECT_EQ(s.keys, save.size());
  EXPECT_EQ(summaryLines(s),
            (std::vector<std::string>{"Coins 1234, best score 98765", "Levels won 2, stars 4",
                                      "Endless game in progress", "Level in progress: 7",
                                      "Daily board in progress", "Finished games 2"}));

  // A fresh profile: the coins a new player starts with, nothing in progress; a game in
  // progress that scores more than the best counts as the best, as the profile loads it.
  const SaveSummary fresh = summarise({{"score", text("40")}, {"bestScore", text("30")}});
  EXPECT_EQ(fresh.coins, 300);
  EXPECT_EQ(fresh.bestScore, 40);
  EXPECT_EQ(summaryLines(fresh)[2], "No game in progress");
}

}  // namespace
}  // namespace gd
