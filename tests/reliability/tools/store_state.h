#pragma once
// The saved state as the reliability checks compare it: every key of the store with its kind
// and value, written as one line of JSON, and a read-back of a store file after a fault.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pref_store.h"

namespace gd::reltest {

// {"key":[kind,value],...} in key order: equal states give equal lines.
std::string stateLine(const PrefStore::Entries& entries);
uint64_t stateHash(const std::string& line);

struct ReadBack {
  PrefOpenResult::Status status = PrefOpenResult::Status::MemoryOnly;
  std::string state;      // stateLine of what the game would load
  std::string integrity;  // "ok", or what SQLite's full integrity check says
  std::vector<std::string> log;
};

// Opens the file as the game does, takes what it loads, closes it, then runs SQLite's full
// integrity check over what is left.
ReadBack readBack(const std::string& path);

}  // namespace gd::reltest
