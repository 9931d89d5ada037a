// The store's cost per frame: one turn's writes committed to a real file, beside the lower
// bound of the same ten rows in a bare SQLite transaction; and the in-memory reads.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "temp_dir.h"

namespace {

// A saved board: 36 codes with separators, as a turn writes it.
const std::string kBoard(36 * 4, '7');

// One turn: the board, the four slots, coins, score and three counters.
void writeTurn(gd::PrefStore& store, int turn) {
  store.SetString("jewMap", kBoard);
  store.SetInt("cjew", turn % 10);
  store.SetInt("cpreview", 3);
  store.SetInt("ready1", 1);
  store.SetInt("ready2", 2);
  store.SetString("coin", std::to_string(300 + turn));
  store.SetString("score", std::to_string(turn * 30));
  store.SetString("nj3", std::to_string(turn));
  store.SetString("gameStep", std::to_string(turn));
  store.SetInt("bestjew", 7);
}

void BM_FrameCommit10Rows(benchmark::State& state) {
  gd::bench::TempDir dir("store");
  gd::Log log;
  log.setEcho(false);
  auto opened = gd::openPrefStore(dir.file("prefs.sqlite3"), log);
  if (!opened.store->persistent()) {
    state.SkipWithError("store did not open");
    return;
  }
  int turn = 0;
  for (auto _ : state) {
    writeTurn(*opened.store, ++turn);
    opened.store->commitFrame();
  }
}
BENCHMARK(BM_FrameCommit10Rows)->Unit(benchmark::kMicrosecond);

void BM_BareSqlite10RowTransaction(benchmark::State& state) {
  gd::bench::TempDir dir("store-bare");
  sqlite3* db = nullptr;
  sqlite3_open(dir.file("bare.sqlite3").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value, sum INTEGER)"
               " WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  // An upsert rewrites the row in place; INSERT OR REPLACE deletes and inserts it, dirtying
  // more pages. The write lock is taken at BEGIN, as a writer that knows it will write does.
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs VALUES(?, 1, ?, 0) ON CONFLICT(key) DO UPDATE SET"
                     " kind = excluded.kind, value = excluded.value, sum = excluded.sum",
                     -1, &put, nullptr);
  const std::string keys[10] = {"jewMap", "cjew",  "cpreview", "ready1",   "ready2",
                                "coin",   "score", "nj3",      "gameStep", "bestjew"};
  int turn = 0;
  for (auto _ : state) {
    const std::string value = std::to_string(++turn);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& key : keys) {
      const std::string& v = key == "jewMap" ? kBoard : value;
      sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(put, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
      sqlite3_step(put);
      sqlite3_reset(put);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqlite10RowTransaction)->Unit(benchmark::kMicrosecond);

// A store the size of a long-played profile: every key of the game, roughly.
struct FilledStore {
  gd::Log log;
  gd::PrefStore store{log};
  FilledStore() {
    for (int i = 0; i < 80; ++i) store.SetString("key" + std::to_string(i), std::to_string(i));
    writeTurn(store, 1);
  }
};

void BM_GetInt(benchmark::State& state) {
  FilledStore f;
  for (auto _ : state) benchmark::DoNotOptimize(f.store.GetInt("bestjew", 4));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  FilledStore f;
  for (auto _ : state) benchmark::DoNotOptimize(f.store.GetString("coin", "300"));
}
BENCHMARK(BM_GetString);

}  // namespace
