// The bare program beside the headless driver's process figures: the bare line protocol
// (headless_loop.h) for "cell X Y", and "quit".
//   bench_headless_bare               the saved board stays in memory (the game's --prefs "")
//   bench_headless_bare --save FILE   an SQLite file as the game's own save is: opened in WAL
//                                     mode, its rows read at start, and each placement's rows
//                                     written in one transaction (the rows a placement of the
//                                     game writes: the board, the two slots, the turn count,
//                                     the count of the number placed and the random source's
//                                     state), and synced at quit
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "headless_loop.h"

namespace {

class BareSave {
 public:
  explicit BareSave(const char* path) {
    if (sqlite3_open(path, &db_) != SQLITE_OK) return;
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value,"
                 " sum INTEGER) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db_, "SELECT key, kind, value, sum FROM prefs", -1, &read, nullptr);
    // Every row is read, as the game's store does; the saved turn count goes on.
    while (read && sqlite3_step(read) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
      if (key && std::strcmp(key, "gameStep") == 0) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
        turns_ = value ? std::atoi(value) : 0;
      }
    }
    sqlite3_finalize(read);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs VALUES(?, ?, ?, 0) ON CONFLICT(key) DO UPDATE SET"
                       " kind = excluded.kind, value = excluded.value, sum = excluded.sum",
                       -1, &put_, nullptr);
  }
  // The game's quit makes the save durable (a checkpoint into the file, synced): so does this.
  ~BareSave() {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_finalize(put_);
    sqlite3_close(db_);
  }
  bool ok() const { return put_ != nullptr; }

  // One placement's rows in one transaction. A row written with the value it holds changes no
  // page, so the turn count, which always moves, keeps every run a real write.
  void writeTurn(const std::string& board, int current, int preview) {
    const int turn = ++turns_;
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    put("jewMap", board);
    put("cjew", current);
    put("cpreview", preview);
    put("gameStep", std::to_string(turn));
    put("nj" + std::to_string(current), std::to_string(turn));
    // The game's random source, saved with its board: its draw count and its state.
    put("rng", std::to_string(turn) + " 6364136223846793005 1442695040888963407 " +
                   std::to_string(11770843055695427099ull + static_cast<unsigned>(turn)));
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  void put(const std::string& key, const std::string& text) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, 1);
    sqlite3_bind_text(put_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_step(put_);
    sqlite3_reset(put_);
  }
  void put(const std::string& key, int value) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, 0);
    sqlite3_bind_int(put_, 3, value);
    sqlite3_step(put_);
    sqlite3_reset(put_);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  int turns_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<BareSave> save;
  if (argc == 3 && std::strcmp(argv[1], "--save") == 0) {
    save = std::make_unique<BareSave>(argv[2]);
    if (!save->ok()) {
      std::fprintf(stderr, "bench_headless_bare: cannot open %s\n", argv[2]);
      return 1;
    }
  }
  gd::bench::BareHeadless bare;
  const gd::bench::BareHeadless::Placed placed = [&](const std::string& board, int32_t code,
                                                     int32_t next) {
    if (save) save->writeTurn(board, code, next);
  };
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "quit") break;
    std::puts(bare.handle(line, placed).c_str());
  }
  std::puts("{\"ok\":true}");
  return 0;
}
