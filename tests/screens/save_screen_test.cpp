// The Save screen over a save file on disk: Export writes the whole save beside it and says
// where; Import shows what the newest save file there holds and replaces nothing before
// "Replace"; a file that is damaged, cut short, foreign or from a newer game changes nothing and
// says why; "Replace" makes the store exactly the file, keeps the old save beside it, reads the
// profile again and opens the main menu.
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/save_folder.h"
#include "profile/save_transfer.h"
#include "screens_fixture.h"

namespace gd::testing {
namespace {

using nlohmann::json;

class SaveScreenTest : public ScreensTest {
 protected:
  SaveScreenTest() {
    char tmpl[] = "/tmp/gd-save-screen-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  ~SaveScreenTest() override {
    for (const std::string& name : files()) ::unlink((dir_ + "/" + name).c_str());
    ::rmdir(dir_.c_str());
  }
  void openSaveScreen() {
    seedInt("firstPlay", 1);
    seedString("coin", "777");
    seedString("jewMap", "1_2_3_");
    SceneOptions options;
    options.prefsPath = dir_ + "/prefs.sqlite3";
    open("SaveFile", options);
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir_.c_str())) {
      while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] != '.') out.push_back(e->d_name);
      }
      ::closedir(d);
    }
    return out;
  }
  std::vector<std::string> saveFiles() const {
    std::vector<std::string> out;
    for (const std::string& name : files()) {
      if (name.starts_with("glimmerdeep-save-")) out.push_back(name);
    }
    return out;
  }
  void putFile(const std::string& text) {
    for (const std::string& name : saveFiles()) ::unlink((dir_ + "/" + name).c_str());
    std::ofstream(dir_ + "/glimmerdeep-save-20270101-120000.json", std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::string message() { return view("message")->label.text; }
  void importNow() {
    click("btnImport");
    runFrames(2);
  }

  std::string dir_;
};

// Another device's save. It holds what the main menu writes at every start (sound and effects
// on, the sandbox's sign-in), as every save that has been to the main menu does, so the main
// menu that opens after the import leaves it exactly as imported.
PrefStore::Entries otherSave() {
  return {{"coin", {.kind = PrefValue::Kind::String, .i = 0, .s = "4321"}},
          {"sound", {.kind = PrefValue::Kind::Int, .i = 0, .s = {}}},
          {"sfx", {.kind = PrefValue::Kind::Int, .i = 0, .s = {}}},
          {"LOG", {.kind = PrefValue::Kind::Int, .i = 1, .s = {}}},
          {"bestScore", {.kind = PrefValue::Kind::String, .i = 0, .s = "88000"}},
          {"levelStar_2", {.kind = PrefValue::Kind::Int, .i = 3, .s = {}}},
          {"quest5_jewMap", {.kind = PrefValue::Kind::String, .i = 0, .s = "2_2_0_"}},
          {"firstPlay", {.kind = PrefValue::Kind::Int, .i = 1, .s = {}}}};
}

// The entry of `key` in a parsed file.
json& entry(json& file, const std::string& key) {
  for (json& e : file["keys"]) {
    if (e["key"] == key) return e;
  }
  throw std::out_of_range(key);
}

// A well-formed file changed by `edit`, then signed again, so only the change is wrong.
std::string signedAfter(const std::function<void(json&)>& edit) {
  json file = json::parse(exportSave(otherSave(), "2027-01-01T12:00:00Z"));
  edit(file);
  file["crc32"] = saveChecksum(file);
  return file.dump();
}

TEST_F(SaveScreenTest, ExportWritesTheWholeSaveBesideItAndSaysWhere) {
  openSaveScreen();
  click("btnExport");
  runFrames(1);
  const auto written = saveFiles();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(message().find(written[0]) != std::string::npos) << message();
  EXPECT_TRUE(message().find(dir_) != std::string::npos) << message();
  const SaveRead back = readSave(read(written[0]));
  ASSERT_TRUE(back.entries) << back.error;
  EXPECT_EQ(*back.entries, prefs().entries());

  // A second export never writes over the first, even within the same second.
  seedString("coin", "778");
  click("btnExport");
  runFrames(1);
  EXPECT_EQ(saveFiles().size(), 2u);
  EXPECT_EQ(readSave(read(written[0])).summary.coins, 777);
}

TEST_F(SaveScreenTest, DamagedForeignOrNewerFilesChangeNothingAndSayWhy) {
  const std::string good = exportSave(otherSave(), "2027-01-01T12:00:00Z");
  std::string flipped = good;
  flipped[good.find("4321")] = '5';
  std::string badCrc = good;
  badCrc[good.find("\"crc32\": \"") + 10] ^= 1;
  json unsigned_ = json::parse(good);
  unsigned_.erase("crc32");
  const std::string noCrc = unsigned_.dump();
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01";
  const std::string png(kPng, sizeof kPng - 1);
  const std::string huge =
      "{\"format\":\"glimmerdeep-save\",\"pad\":\"" + std::string(kSaveFileMaxBytes, 'x') + "\"}";
  const struct {
    const char* what;
    std::string file;
    const char* says;
  } kCases[] = {
      {"empty", "", "empty"},
      {"blank lines", "\n\n  \n", "not a Glimmerdeep save"},
      {"plain text", "hello, this is a letter", "not a Glimmerdeep save"},
      {"a PNG picture", png, "not a Glimmerdeep save"},
      {"cut after 10 bytes", good.substr(0, 10), "cut short"},
      {"cut in half", good.substr(0, good.size() / 2), "cut short"},
      {"cut before the last brace", good.substr(0, good.rfind('}')), "cut short"},
      {"one byte of a value flipped", flipped, "checksum"},
      {"one byte of the checksum flipped", badCrc, "checksum"},
      {"no checksum", noCrc, "checksum"},
      {"another format", signedAfter([](json& f) { f["format"] = "someone-else-save"; }),
       "\"someone-else-save\""},
      {"no format", signedAfter([](json& f) { f.erase("format"); }), "not a Glimmerdeep save"},
      {"a newer version", signedAfter([](json& f) { f["version"] = 2; }), "newer version"},
      {"a far newer version", signedAfter([](json& f) { f["version"] = 99999999999ULL; }),
       "newer version"},
      {"a version as text", signedAfter([](json& f) { f["version"] = "1"; }), "no version"},
      {"a list, not a save", "[1, 2, 3]", "not a Glimmerdeep save"},
      {"huge", huge, "too large"},
      {"no keys", signedAfter([](json& f) { f.erase("keys"); }), "no list of keys"},
      {"a number held as text", signedAfter([](json& f) { entry(f, "bestScore")["kind"] = "int"; }),
       "whole number"},
      {"a number out of range", signedAfter([](json& f) {
         f["keys"][3] = {{"key", "levelStar_2"}, {"kind", "int"}, {"value", 4294967296LL}};
       }),
       "out of range"},
      {"a key without a value", signedAfter([](json& f) { entry(f, "coin").erase("value"); }),
       "should hold text"},
      {"a key twice", signedAfter([](json& f) { f["keys"].push_back(f["keys"][0]); }),
       "appears twice"},
      {"an unknown kind", signedAfter([](json& f) { entry(f, "coin")["kind"] = "float"; }),
       "unknown kind"},
      {"broken hex", signedAfter([](json& f) {
         entry(f, "coin").erase("value");
         entry(f, "coin")["valueHex"] = "zz";
       }),
       "should hold text"},
  };
  openSaveScreen();
  runFrames(1);
  const PrefStore::Entries before = prefs().entries();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    putFile(c.file);
    importNow();
    EXPECT_FALSE(shown("panelImport"));
    EXPECT_NE(message().find(c.says), std::string::npos) << message();
    EXPECT_NE(message().find("Nothing was changed."), std::string::npos) << message();
    EXPECT_EQ(prefs().entries(), before);
    EXPECT_FALSE(prefs().hasPending());
    EXPECT_EQ(saveFiles().size(), 1u) << "no copy of the save is made for a refused file";
  }
}

TEST_F(SaveScreenTest, ImportShowsTheSummaryAndReplacesOnlyOnReplace) {
  openSaveScreen();
  runFrames(1);
  const PrefStore::Entries before = prefs().entries();
  putFile(exportSave(otherSave(), "2027-01-01T12:00:00Z"));
  importNow();
  ASSERT_TRUE(shown("panelImport"));
  EXPECT_EQ(view("importFile")->label.text, "glimmerdeep-save-20270101-120000.json");
  EXPECT_EQ(view("importSummary")->label.text,
            "Coins 4321, best score 88000\nLevels won 1, stars 3\n"
            "Level in progress: 5\nFinished games 0");
  EXPECT_EQ(prefs().entries(), before) << "nothing is replaced before the player says so";

  click("btnCancel");
  runFrames(1);
  EXPECT_FALSE(shown("panelImport"));
  EXPECT_EQ(prefs().entries(), before);

  importNow();
  click("btnReplace");
  runFrames(1);
  EXPECT_EQ(prefs().entries(), otherSave()) << "the store holds exactly the file's keys";
  EXPECT_FALSE(prefs().hasPending()) << "committed at once";
  EXPECT_EQ(profile().bestScore, 88000);
  EXPECT_EQ(profile().cCoin, 4321);
  runFrames(2);
  EXPECT_EQ(engine().sceneName(), "MainMenu");
  EXPECT_NE(session().notice().find("Your save was replaced."), std::string::npos);

  // The replaced save is kept beside it, whole, to be imported back after a mistake.
  std::string kept;
  for (const std::string& name : saveFiles()) {
    if (name.ends_with("-replaced.json")) kept = name;
  }
  ASSERT_FALSE(kept.empty());
  const SaveRead old = readSave(read(kept));
  ASSERT_TRUE(old.entries) << old.error;
  EXPECT_EQ(*old.entries, before);
}

}  // namespace
}  // namespace gd::testing
