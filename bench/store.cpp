// The store's cost per frame: one turn's writes committed to a real file, beside the lower
// bound of the same rows in a bare SQLite transaction; and the in-memory reads. The turn's rows
// are the ones a real placement in level1 commits (taken from the game, not listed here), so the
// bare writes exactly what the game writes and no more.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/touch_game.h"
#include "game/session.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "rules/board_codec.h"
#include "rules/grid.h"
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

// A bare SQLite file with the game's table, in the game's journal and sync modes.
sqlite3* openBareFile(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value, sum INTEGER)"
               " WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  return db;
}

void BM_BareSqlite10RowTransaction(benchmark::State& state) {
  gd::bench::TempDir dir("store-bare");
  sqlite3* db = openBareFile(dir.file("bare.sqlite3"));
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

// Keeps every transaction the store hands over, as the file would get it.
class CapturingBackend final : public gd::PrefBackend {
 public:
  explicit CapturingBackend(std::vector<std::vector<gd::PrefChange>>& into) : into_(into) {}
  bool write(const std::vector<gd::PrefChange>& changes) override {
    into_.push_back(changes);
    return true;
  }
  bool sync() override { return true; }
  std::string lastError() const override { return ""; }

 private:
  std::vector<std::vector<gd::PrefChange>>& into_;
};

// One turn as the store commits it: each frame's transaction, and for every row a second value
// to write in every other run, so that each run changes every row (a row written with the
// value it holds is no write at all).
struct TurnRows {
  std::vector<std::vector<gd::PrefChange>> commits;
  std::vector<std::vector<gd::PrefChange>> undo;
  std::size_t rows = 0;
};

// A real placement in level1 (the tutorial done, one tile on the board): its two taps and the
// frames after them until everything the turn writes is committed.
TurnRows recordTurn() {
  std::vector<std::vector<gd::PrefChange>> written;
  gd::SessionOptions options;
  options.seed = 11;
  options.scene = "level1";
  options.echoLog = false;
  options.makeStore = [&written](gd::Log& log) {
    return std::make_unique<gd::PrefStore>(log, gd::PrefStore::Entries{},
                                           std::make_unique<CapturingBackend>(written));
  };
  gd::GameSession session(std::move(options));
  gd::Grid board{};
  board[0][0] = 1;
  session.prefs().SetInt("firstPlay", 1);
  session.prefs().SetString("jewMap", gd::encodeBoard(board));
  session.prefs().SetInt("cjew", 1);
  session.prefs().SetInt("cpreview", 2);
  session.openScene("level1");
  for (int i = 0; i < 10; ++i) session.frame({});
  const gd::PrefStore::Entries before = session.prefs().entries();
  written.clear();
  gd::TouchGame* game = session.engine().findBehaviour<gd::TouchGame>();
  TurnRows turn;
  if (!game) return turn;
  session.tap(game->cellCentre(3, 3));
  session.tap(game->cellCentre(3, 3));
  for (int i = 0; i < 30; ++i) session.frame({});
  turn.commits = written;
  // A row twice in one turn must differ between its two writes in the second run too.
  std::map<std::string, std::optional<gd::PrefValue>, std::less<>> lastUndo;
  auto changed = [](gd::PrefValue v) {
    if (v.kind == gd::PrefValue::Kind::Int) {
      ++v.i;
    } else {
      v.s += "0";
    }
    return v;
  };
  for (const auto& commit : turn.commits) {
    std::vector<gd::PrefChange> back;
    for (const gd::PrefChange& change : commit) {
      const auto was = before.find(change.key);
      std::optional<gd::PrefValue> other;
      if (was != before.end() && change.value != std::optional(was->second)) {
        other = was->second;
      } else if (change.value) {
        other = changed(*change.value);
      } else if (was != before.end()) {
        other = was->second;
      }
      if (const auto last = lastUndo.find(change.key);
          last != lastUndo.end() && last->second == other && other) {
        other = changed(*other);
      }
      lastUndo[change.key] = other;
      back.push_back({change.key, other});
      ++turn.rows;
    }
    turn.undo.push_back(std::move(back));
  }
  return turn;
}

void apply(gd::PrefStore& store, const std::vector<gd::PrefChange>& changes) {
  for (const gd::PrefChange& change : changes) {
    if (!change.value) {
      store.DeleteKey(change.key);
    } else if (change.value->kind == gd::PrefValue::Kind::Int) {
      store.SetInt(change.key, change.value->i);
    } else {
      store.SetString(change.key, change.value->s);
    }
  }
}

// One turn's commits through the game's store into its SQLite file.
void BM_TurnCommit(benchmark::State& state) {
  const TurnRows turn = recordTurn();
  gd::bench::TempDir dir("turn");
  gd::Log log;
  log.setEcho(false);
  auto opened = gd::openPrefStore(dir.file("prefs.sqlite3"), log);
  if (turn.commits.empty() || !opened.store->persistent()) {
    state.SkipWithError("no turn recorded, or the store did not open");
    return;
  }
  bool back = false;
  for (auto _ : state) {
    for (const auto& commit : back ? turn.undo : turn.commits) {
      apply(*opened.store, commit);
      opened.store->commitFrame();
    }
    back = !back;
  }
  state.SetLabel(std::to_string(turn.rows) + " rows in " + std::to_string(turn.commits.size()) +
                 " commits");
}
BENCHMARK(BM_TurnCommit)->Unit(benchmark::kMicrosecond);

// The same rows in bare SQLite transactions, one per commit, over the game's table.
void BM_BareTurnTransaction(benchmark::State& state) {
  const TurnRows turn = recordTurn();
  gd::bench::TempDir dir("turn-bare");
  sqlite3* db = openBareFile(dir.file("bare.sqlite3"));
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs VALUES(?, ?, ?, 0) ON CONFLICT(key) DO UPDATE SET"
                     " kind = excluded.kind, value = excluded.value, sum = excluded.sum",
                     -1, &put, nullptr);
  sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?", -1, &remove, nullptr);
  bool back = false;
  for (auto _ : state) {
    for (const auto& commit : back ? turn.undo : turn.commits) {
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      for (const gd::PrefChange& change : commit) {
        sqlite3_stmt* s = change.value ? put : remove;
        sqlite3_bind_text(s, 1, change.key.data(), static_cast<int>(change.key.size()),
                          SQLITE_STATIC);
        if (change.value && change.value->kind == gd::PrefValue::Kind::Int) {
          sqlite3_bind_int(s, 2, 0);
          sqlite3_bind_int(s, 3, change.value->i);
        } else if (change.value) {
          sqlite3_bind_int(s, 2, 1);
          sqlite3_bind_text(s, 3, change.value->s.data(), static_cast<int>(change.value->s.size()),
                            SQLITE_STATIC);
        }
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    back = !back;
  }
  sqlite3_finalize(remove);
  sqlite3_finalize(put);
  sqlite3_close(db);
  state.SetLabel(std::to_string(turn.rows) + " rows in " + std::to_string(turn.commits.size()) +
                 " commits");
}
BENCHMARK(BM_BareTurnTransaction)->Unit(benchmark::kMicrosecond);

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
