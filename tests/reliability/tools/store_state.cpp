/*
 * Turns the content of a store into one comparable line, and reads a store file back after a
 * fault. The read-back loads the file the way the game does first, so the integrity check then
 * sees it as that open left it. The two steps open the same path one after the other, never at
 * once.
 */
#include "store_state.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace gd::reltest {

std::string stateLine(const PrefStore::Entries& entries) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, v] : entries) {
    if (v.kind == PrefValue::Kind::Int) {
      j[key] = {0, v.i};
    } else {
      j[key] = {1, v.s};
    }
  }
  // Bytes that are not valid UTF-8 are replaced instead of making dump throw, so a damaged string
  // still gives a line.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

uint64_t stateHash(const std::string& line) {
  uint64_t h = 14695981039346656037ull;
  // Unsigned bytes keep characters above 127 from being sign-extended into the hash.
  for (unsigned char c : line) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

namespace {

std::string integrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out = std::string("open: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) {
      out = std::string("prepare: ") + sqlite3_errmsg(db);
    }
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      if (!out.empty()) out += "; ";
      out += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(db);
  return out;
}

}  // namespace

ReadBack readBack(const std::string& path) {
  ReadBack r;
  Log log;
  log.setEcho(false);
  {
    PrefOpenResult opened = openPrefStore(path, log);
    r.status = opened.status;
    r.state = stateLine(opened.store->entries());
  }
  r.integrity = integrityCheck(path);
  r.log = log.drain();
  return r;
}

}  // namespace gd::reltest
