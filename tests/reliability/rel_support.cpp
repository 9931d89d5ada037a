/*
 * Shared groundwork for the store tests: a private directory, known contents, raw file access and
 * a way to drive a session. A test typically makes a ScratchDir, puts midGameEntries into a store
 * through writeEntries and saves, then compares what comes back with those same entries. The
 * directory lasts as long as its ScratchDir, so stores inside it should be closed first.
 */
#include "rel_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gd::reltest {

namespace fs = std::filesystem;

// Memory-backed when the machine has /dev/shm: these tests open thousands of stores, and the
// syncs of a real disk would only slow them down (power loss is simulated, not waited for).
fs::path scratchRoot() {
  // A variable set to an empty string counts as unset.
  if (const char* dir = std::getenv("GD_SCRATCH_DIR"); dir && dir[0]) return dir;
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

ScratchDir::ScratchDir(const std::string& tag) {
  // mkdtemp overwrites the six X's in place, so the pattern must be writable and afterwards holds
  // the real name.
  std::string pattern = (scratchRoot() / ("gd-" + tag + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// Zero, negative or non-numeric values fall back to the short form: "500" gives 500, "abc" parses
// to 0 and gives shortForm.
long runSize(const char* name, long shortForm) {
  if (const char* v = std::getenv(name)) {
    const long n = std::strtol(v, nullptr, 10);
    if (n > 0) return n;
  }
  return shortForm;
}

// applyTurn deletes nBomb and changes several of these values, so they must stay present and
// different from its own.
PrefStore::Entries midGameEntries() {
  auto text = [](std::string s) {
    return PrefValue{.kind = PrefValue::Kind::String, .i = 0, .s = std::move(s)};
  };
  auto number = [](int32_t i) { return PrefValue{.kind = PrefValue::Kind::Int, .i = i, .s = {}}; };
  PrefStore::Entries e;
  e["jewMap"] =
      text("0_0_3_2_1_1_0_1001_0_0_2_0_4_4_0_0_0_0_10_0_0_200_200_0_0_0_0_0_0_5_0_6_0_0_1_202_");
  e["coin"] = text("12345");
  e["score"] = text("987654321");
  e["bestScore"] = text("1200000");
  e["cjew"] = number(3);
  e["cpreview"] = number(1);
  e["ready1"] = number(101);
  e["ready2"] = number(0);
  e["bestjew"] = number(7);
  e["firstPlay"] = number(1);
  e["mapType"] = number(2);
  e["sound"] = number(0);
  e["sfx"] = number(1);
  e["nBomb"] = number(1);
  e["gameStep"] = text("4021");
  e["itemUsed"] = text("3");
  // Integer division: nj1 is 900, nj7 is 128, nj10 is 90.
  for (int i = 1; i <= 10; ++i) e["nj" + std::to_string(i)] = text(std::to_string(900 / i));
  e["nj200"] = text("12");
  e["monsterkilled_1001_2"] = text("6");
  e["levelStar_0"] = number(3);
  e["score3K"] = number(1);
  e["RANK02"] = number(1);
  return e;
}

// Only sets keys: others already in the store remain, and saving is left to the caller.
void writeEntries(PrefStore& store, const PrefStore::Entries& entries) {
  for (const auto& [key, v] : entries) {
    if (v.kind == PrefValue::Kind::Int) {
      store.SetInt(key, v.i);
    } else {
      store.SetString(key, v.s);
    }
  }
}

std::string readFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

SessionOptions shimSession(const std::string& path, const char* vfs) {
  SessionOptions so;
  so.prefsPath = path;
  so.storeOptions.vfs = vfs;
  so.seed = 5;
  so.scene = "MainMenu";
  so.echoLog = false;
  return so;
}

// A refused command, or an answer without "ok", fails the test but still returns the answer.
nlohmann::json ask(Driver& driver, const std::string& line) {
  const nlohmann::json answer = nlohmann::json::parse(driver.handle(line));
  EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
  return answer;
}

}  // namespace gd::reltest
