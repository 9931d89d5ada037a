#pragma once
// Small pieces the reliability tests share: a private scratch folder, run sizes that the long
// scripts raise through the environment, and a realistic saved game to damage.

#include <cstdint>
#include <filesystem>
#include <string>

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

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace gd::reltest
