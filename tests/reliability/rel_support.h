#pragma once
// Small pieces the reliability tests share: a private scratch folder, run sizes that the long
// scripts raise through the environment, and a realistic saved game to damage.

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/driver.h"
#include "game/session.h"
#include "platform/pref_store.h"

namespace gd::reltest {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The size of a run: the environment variable `name` when it holds a positive number (the long
// forms in scripts/), else the short form used by the test command.
long runSize(const char* name, long shortForm);

// A saved game in the middle of play: board, slots, score, coins, counters, settings.
PrefStore::Entries midGameEntries();
void writeEntries(PrefStore& store, const PrefStore::Entries& entries);

// A session on the main menu over the store at `path`, written through the test file system
// `vfs` (so a test can make its writes fail), with a fixed seed and a quiet log.
SessionOptions shimSession(const std::string& path, const char* vfs);

std::string readFile(const std::string& path);

// A driver command whose answer must be ok (a failure names the line), and its answer.
nlohmann::json ask(Driver& driver, const std::string& line);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace gd::reltest
