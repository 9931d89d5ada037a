/*
 * Checks a store of named integers and strings at three depths: in memory alone, over a scripted
 * backend, and over a real SQLite file in a temporary folder. Setters change memory at once; by
 * default commitFrame() hands the pending changes to the backend as one write, and Save() also
 * syncs. Changes that fail to land stay pending and are retried by the store's clock, which tests
 * replace to let seconds pass without waiting. The SQLite tests read the file through a second
 * connection or reopen it, and a store must be released before its path can be opened again for
 * saving.
 */
#include "platform/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "platform/log.h"

namespace gd {
namespace {

namespace fs = std::filesystem;

// Looks only at lines still pending in the log, and matches any part of a line.
bool logged(const Log& log, std::string_view part) {
  return std::ranges::any_of(log.pending(),
                             [&](const std::string& l) { return l.find(part) != l.npos; });
}

size_t loggedCount(const Log& log, std::string_view part) {
  return static_cast<size_t>(std::ranges::count_if(
      log.pending(), [&](const std::string& l) { return l.find(part) != l.npos; }));
}

// ---- the store in memory ----

TEST(PrefStoreMemory, ReadsWritesAndDeletes) {
  Log log;
  log.setEcho(false);
  PrefStore store(log);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetString("missing", "300"), "300");
  EXPECT_FALSE(store.HasKey("missing"));

  store.SetInt("cjew", 3);
  // The amount is kept as text, because this value is far beyond a 32-bit integer.
  store.SetString("coin", "1234567890123");
  EXPECT_EQ(store.GetInt("cjew"), 3);
  EXPECT_EQ(store.GetString("coin"), "1234567890123");
  EXPECT_TRUE(store.HasKey("coin"));

  store.DeleteKey("coin");
  EXPECT_FALSE(store.HasKey("coin"));
  EXPECT_EQ(store.GetString("coin", "300"), "300");
  // With no backend there is nowhere to write, yet the commit still clears the pending changes.
  store.commitFrame();
  EXPECT_FALSE(store.hasPending());
  EXPECT_FALSE(store.persistent());
}

// Screens that read presence flags every frame keep what they read while the revision stays.
TEST(PrefStoreMemory, KeySetRevisionChangesExactlyWhenAKeyComesOrGoes) {
  Log log;
  log.setEcho(false);
  PrefStore store(log), other(log);
  // A reader can use 0 for "nothing read yet", and a revision remembered from one store cannot
  // pass for the other's.
  EXPECT_NE(store.keySetRevision(), 0u);
  EXPECT_NE(store.keySetRevision(), other.keySetRevision());
  struct Step {
    const char* what;
    std::function<void()> change;
    bool keySetChanges;
  };
  // The steps run in order on one store, each from the state the last one left: the first deletion
  // finds no RANK01, while the second finds the RANK00 written earlier.
  const Step steps[] = {
      {"a new key", [&] { store.SetInt("RANK00", 1); }, true},
      {"a new value of a present key", [&] { store.SetInt("RANK00", 2); }, false},
      {"the same value again", [&] { store.SetInt("RANK00", 2); }, false},
      {"the other kind of value", [&] { store.SetString("RANK00", "2"); }, false},
      {"an absent key deleted", [&] { store.DeleteKey("RANK01"); }, false},
      {"a present key deleted", [&] { store.DeleteKey("RANK00"); }, true},
      {"the key back", [&] { store.SetInt("RANK00", 1); }, true},
  };
  for (const Step& step : steps) {
    const uint64_t before = store.keySetRevision();
    step.change();
    EXPECT_EQ(store.keySetRevision() != before, step.keySetChanges) << step.what;
  }
}

TEST(PrefStoreMemory, WrongKindReadsAsDefaultWithALogLine) {
  Log log;
  log.setEcho(false);
  PrefStore store(log);
  store.SetString("score", "12");
  store.SetInt("bestjew", 7);
  // The text "12" is not converted; the caller's default comes back instead.
  EXPECT_EQ(store.GetInt("score", 5), 5);
  EXPECT_TRUE(logged(log, "\"score\""));
  EXPECT_EQ(store.GetString("bestjew", "x"), "x");
  EXPECT_TRUE(logged(log, "\"bestjew\""));
  // Presence does not depend on the kind, so a key that reads as the default may still exist.
  EXPECT_TRUE(store.HasKey("score"));
  // Writing the other kind replaces the value.
  store.SetInt("score", 9);
  EXPECT_EQ(store.GetInt("score"), 9);
}

// ---- commits against a scripted backend ----

struct FakeBackend : PrefBackend {
  // Holds successful batches only, while attempts below counts the failed ones too.
  std::vector<std::vector<PrefChange>> writes;
  int failuresLeft = 0;
  int attempts = 0;
  int syncs = 0;
  bool write(const std::vector<PrefChange>& changes) override {
    ++attempts;
    if (failuresLeft > 0) {
      --failuresLeft;
      return false;
    }
    writes.push_back(changes);
    return true;
  }
  bool sync() override { return ++syncs > 0; }
  // This text is expected in the log, and the reason below in the notice shown to the player.
  std::string lastError() const override { return "disk full"; }
  std::string lastReason() const override { return "no space left"; }
};

// A store over the fake backend with a clock moved by hand. The store starts with one key, "old",
// so that a deletion has something to remove.
struct Scripted {
  Log log;
  // Owned by the store, so it is valid only as long as the store is.
  FakeBackend* backend;
  std::unique_ptr<PrefStore> store;
  double now = 0;  // seconds of play
  explicit Scripted(bool frameTransactions = true) {
    log.setEcho(false);
    auto b = std::make_unique<FakeBackend>();
    backend = b.get();
    store = std::make_unique<PrefStore>(log, PrefStore::Entries{{"old", {}}}, std::move(b),
                                        frameTransactions);
    // The clock holds a pointer to this object, so a Scripted must stay where it was made.
    store->setClock([this] { return now; });
  }
  // One frame of play: time passes, then the frame's writes are committed.
  void frame(double seconds = 1.0 / 60) {
    now += seconds;
    store->commitFrame();
  }
};

TEST(PrefStoreCommit, AFrameIsOneWriteOfTheLatestValuePerKey) {
  Scripted s;
  s.store->SetString("coin", "300");
  s.store->SetString("coin", "310");
  s.store->SetInt("cjew", 2);
  s.store->DeleteKey("old");
  s.store->DeleteKey("never-there");
  EXPECT_TRUE(s.backend->writes.empty());
  s.store->commitFrame();
  ASSERT_EQ(s.backend->writes.size(), 1u);
  // The two writes of coin shrink to the last, and deleting a key that was never there leaves no
  // change. The remaining three come in key order: cjew, coin, old. A deletion is a change without
  // a value.
  const auto& w = s.backend->writes[0];
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].key, "cjew");
  EXPECT_EQ(w[1].key, "coin");
  EXPECT_EQ(w[1].value->s, "310");
  EXPECT_EQ(w[2].key, "old");
  EXPECT_FALSE(w[2].value.has_value());
  s.store->commitFrame();  // nothing new: no empty transaction
  EXPECT_EQ(s.backend->writes.size(), 1u);
}

TEST(PrefStoreCommit, FailedWritesAreLoggedOnceKeptRetriedOnceASecondAndShown) {
  Scripted s;
  EXPECT_EQ(s.store->notice(), "");
  s.backend->failuresLeft = 2;
  s.store->SetString("coin", "400");
  // The first of these frames tries to write at 1/60 s and fails. The other two come well within a
  // second of that, so they do not try again, but the newer values join the pending ones.
  for (int frame = 0; frame < 3; ++frame) {
    s.frame();
    s.store->SetInt("frame", frame);
  }
  EXPECT_EQ(s.backend->attempts, 1);  // not every frame
  EXPECT_EQ(loggedCount(s.log, "disk full"), 1u);
  EXPECT_TRUE(s.store->hasPending());
  EXPECT_TRUE(s.store->saveFailing());
  EXPECT_EQ(s.store->GetString("coin"), "400");  // the game keeps seeing its own writes
  EXPECT_EQ(s.store->notice(),
            "Saving has stopped (no space left). Your progress is kept and saving will be tried "
            "again.");

  s.frame(1);  // a second later: tried again, fails again, logged no more
  EXPECT_EQ(s.backend->attempts, 2);
  EXPECT_EQ(loggedCount(s.log, "disk full"), 1u);
  // The last try was at about 1.05 s and this frame is at 1.55 s, too soon for another. The next
  // one, at 2.15 s, is 1.1 s after it and gets through.
  s.frame(0.5);
  EXPECT_EQ(s.backend->attempts, 2);
  s.frame(0.6);
  ASSERT_EQ(s.backend->writes.size(), 1u);
  EXPECT_EQ(s.backend->writes[0].size(), 2u);  // coin and frame, the latest of each
  EXPECT_EQ(s.backend->writes[0][1].value->i, 2);
  EXPECT_FALSE(s.store->hasPending());
  EXPECT_FALSE(s.store->saveFailing());
  EXPECT_TRUE(logged(s.log, "works again"));
  EXPECT_EQ(s.store->notice(), "Saving works again.");
  // The good news is shown for a while only; five seconds later the notice is empty.
  s.frame(5);
  EXPECT_EQ(s.store->notice(), "");

  // The success in between ended the first run of failures, so the log count rises from 1 to 2.
  s.backend->failuresLeft = 1;  // a new run of failures is reported again
  s.store->SetInt("frame", 9);
  s.frame();
  EXPECT_EQ(loggedCount(s.log, "disk full"), 2u);
}

TEST(PrefStoreCommit, ChangesAreCheckpointedEveryFewSecondsOfPlay) {
  Scripted s;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    s.store->SetInt("frame", frame);
    s.frame();
  }
  // 600 frames make ten seconds of play with a change in each one, so three or four syncs mean one
  // about every three seconds, not one per frame.
  EXPECT_GE(s.backend->syncs, 3);
  EXPECT_LE(s.backend->syncs, 4);
  s.frame(3);  // the last changes, once their few seconds are up
  const int syncs = s.backend->syncs;
  s.frame(60);  // nothing changed since: nothing to sync
  EXPECT_EQ(s.backend->syncs, syncs);
}

TEST(PrefStoreCommit, SaveCommitsThenSyncs) {
  Scripted s;
  s.store->SetInt("a", 1);
  // No frame has been committed before this, so the single write comes from Save() itself.
  s.store->Save();
  EXPECT_EQ(s.backend->writes.size(), 1u);
  EXPECT_EQ(s.backend->syncs, 1);
}

TEST(PrefStoreCommit, WithoutFrameTransactionsEveryChangeIsWrittenAtOnce) {
  Scripted s(false);
  s.store->SetInt("a", 1);
  s.store->SetInt("b", 2);
  // Each setter makes its own write, with no commitFrame() in between.
  EXPECT_EQ(s.backend->writes.size(), 2u);
  EXPECT_FALSE(s.store->hasPending());
}

// ---- the SQLite file ----

class SqliteStore : public ::testing::Test {
 public:
  void SetUp() override {
    log.setEcho(false);
    // mkdtemp fills in the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string tmpl = (fs::temp_directory_path() / "gd-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    // The "save" folder is not made here; opening the store has to create it.
    path = (dir / "save" / "prefs.sqlite3").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  PrefOpenResult open(const PrefStoreOptions& options = {}) {
    return openPrefStore(path, log, options);
  }

  // What another reader sees in the file right now: key -> value as text.
  std::map<std::string, std::string> fileRows() const {
    // A separate read-only connection sees only what has been committed, never what the store
    // still holds in memory.
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW) {
      rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
  }

  // Changes the file behind the store's back, with ordinary SQL that knows nothing of the store's
  // own checks.
  void execOnFile(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  std::vector<fs::path> damagedCopies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir / "save")) {
      const std::string name = e.path().filename().string();
      // SQLite's side files may be moved along with the database; skipping them makes one damaged
      // database count as one copy.
      if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        out.push_back(e.path());
      }
    }
    return out;
  }

  Log log;
  fs::path dir;
  std::string path;
};

TEST_F(SqliteStore, RoundTripAcrossReopen) {
  // Quotes and a semicolon in a key would break a statement pasted together from text, or run as
  // part of it.
  const std::string tricky = "a'b\"; DROP TABLE prefs; --";
  // The length is given because a C string would end at the zero byte, leaving just "x".
  const std::string withNul("x\0y", 3);
  {
    auto r = open();
    EXPECT_EQ(r.status, PrefOpenResult::Status::Created);
    ASSERT_TRUE(r.store->persistent());
    r.store->SetString("coin", "9223372036854775807");
    // Written as a difference because 2147483648 does not fit an int, so the lowest value cannot
    // be written as one literal.
    r.store->SetInt("cjew", -2147483647 - 1);
    // An empty string is a value, so the key must still be present after the reopening.
    r.store->SetString("jewMap", "");
    r.store->SetString(tricky, "it's \"quoted\"");
    r.store->SetString("blob", withNul);
    r.store->SetInt("gone", 1);
    r.store->commitFrame();
    // The key is already in the file by now, so this deletion has to be carried out there and not
    // just dropped from memory.
    r.store->DeleteKey("gone");
    r.store->commitFrame();
  }
  auto r = open();
  EXPECT_EQ(r.status, PrefOpenResult::Status::Opened);
  EXPECT_EQ(r.store->GetString("coin"), "9223372036854775807");
  EXPECT_EQ(r.store->GetInt("cjew"), -2147483647 - 1);
  EXPECT_TRUE(r.store->HasKey("jewMap"));
  EXPECT_EQ(r.store->GetString(tricky), "it's \"quoted\"");
  EXPECT_EQ(r.store->GetString("blob"), withNul);
  EXPECT_FALSE(r.store->HasKey("gone"));
  // Five keys remain: coin, cjew, jewMap, the tricky one and blob.
  EXPECT_EQ(r.store->entries().size(), 5u);
}

TEST_F(SqliteStore, WritesReachTheFileOnlyAtTheFrameCommit) {
  auto r = open();
  r.store->SetString("coin", "310");
  r.store->SetString("score", "40");
  // The table already exists at this point, or the query itself would fail; only its rows are
  // missing.
  EXPECT_TRUE(fileRows().empty());
  r.store->commitFrame();
  EXPECT_EQ(fileRows(), (std::map<std::string, std::string>{{"coin", "310"}, {"score", "40"}}));
}

TEST_F(SqliteStore, WithoutFrameTransactionsWritesReachTheFileAtOnce) {
  auto r = open({.frameTransactions = false, .vfs = {}});
  r.store->SetString("coin", "310");
  EXPECT_EQ(fileRows().at("coin"), "310");
}

TEST_F(SqliteStore, AWriteThatCannotLandIsRetriedWhole) {
  auto r = open();
  r.store->SetString("coin", "300");
  r.store->commitFrame();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Takes SQLite's write lock at once and holds it, so the store's commits cannot land until the
  // rollback below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  double now = 0;
  r.store->setClock([&now] { return now; });
  r.store->SetString("coin", "310");
  r.store->SetString("score", "30");
  r.store->commitFrame();
  // A second later the write is tried again and fails again, but the log still has one line.
  now = 1;
  r.store->commitFrame();
  EXPECT_TRUE(r.store->hasPending());
  EXPECT_EQ(loggedCount(log, "could not save"), 1u);
  EXPECT_NE(r.store->notice().find("in use by another program"), std::string::npos);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Another second makes the retry due. Both keys arrive together, with coin at 310 and not the
  // 300 saved before.
  now = 2;
  r.store->commitFrame();
  EXPECT_FALSE(r.store->hasPending());
  EXPECT_EQ(fileRows(), (std::map<std::string, std::string>{{"coin", "310"}, {"score", "30"}}));
}

TEST_F(SqliteStore, FilesArePrivateAndWriteAheadLogged) {
  {
    auto r = open();
    r.store->SetInt("a", 1);
    r.store->Save();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir / "save").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // Write-ahead mode is recorded in the database file, so even a new connection reports it after
  // the store has closed.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// The browser copies the save folder file by file after each commit: with the rollback journal
// the database file alone holds every committed turn, with no log file beside it.
TEST_F(SqliteStore, RollbackJournalKeepsEachCommitInTheDatabaseFileAlone) {
  PrefStoreOptions options;
  options.journal = PrefStoreOptions::Journal::Rollback;
  auto r = open(options);
  r.store->SetInt("score", 30);
  r.store->commitFrame();
  EXPECT_FALSE(fs::exists(path + "-wal"));
  EXPECT_FALSE(fs::exists(path + "-journal"));
  EXPECT_EQ(fileRows(), (std::map<std::string, std::string>{{"score", "30"}}));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // This is SQLite's name for the mode in which the rollback journal is deleted when a transaction
  // ends.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "delete");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(SqliteStore, NotADatabaseAtTheGamesOwnPathIsMovedAsideAndAFreshStoreStarts) {
  // The folder is made by hand because the junk file must be there before the first open.
  fs::create_directories(dir / "save");
  const std::string junk = "these are not the pages you are looking for, not at all......";
  std::ofstream(path) << junk;
  auto r = open({.gamesOwnPath = true});
  EXPECT_EQ(r.status, PrefOpenResult::Status::RecoveredFromDamage);
  EXPECT_TRUE(r.store->entries().empty());
  EXPECT_TRUE(logged(log, "damaged"));
  auto copies = damagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  std::ifstream in(copies[0]);
  // The damaged file is kept byte for byte, so whatever it held can still be looked at.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);

  r.store->SetInt("a", 1);
  r.store->commitFrame();
  // Lets go of the store, so that the next open is not told the file is busy.
  r = PrefOpenResult{};
  auto again = open();
  EXPECT_EQ(again.status, PrefOpenResult::Status::Opened);
  EXPECT_EQ(again.store->GetInt("a"), 1);
}

// Each way a stored row can go bad without SQLite itself noticing.
struct Tamper {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Gets both the fixture and the path, as some changes go through SQL and one edits the file's
  // raw bytes.
  void (*apply)(const SqliteStore& t, const std::string& path);
};

class SqliteTamper : public SqliteStore, public ::testing::WithParamInterface<Tamper> {};

TEST_P(SqliteTamper, IsDetectedOnOpen) {
  {
    auto r = open();
    r.store->SetString("coin", "7351");
    r.store->SetString("score", "12");
    // Saving and then closing the store leaves the rows in the database file itself, where
    // flipByteInFile searches for them.
    r.store->Save();
  }
  GetParam().apply(*this, path);
  auto r = open();
  EXPECT_EQ(r.status, PrefOpenResult::Status::RecoveredFromDamage);
  EXPECT_FALSE(r.store->HasKey("coin"));
  EXPECT_TRUE(logged(log, "\"coin\""));
  EXPECT_EQ(damagedCopies().size(), 1u);
}

void flipByteInFile(const SqliteStore&, const std::string& path) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // The iterators read the buffer directly and leave the stream's end flag unset, so the same
  // stream can still seek and write.
  std::string bytes((std::istreambuf_iterator<char>(f)), {});
  const size_t at = bytes.find("7351");
  ASSERT_NE(at, std::string::npos);
  // A second match could be a stale copy of the row, and changing that one might prove nothing.
  ASSERT_EQ(bytes.find("7351", at + 1), std::string::npos);
  f.seekp(static_cast<std::streamoff>(at));
  // Turns 7351 into 9351, which has the same length and is still a plausible amount.
  f.put('9');
}

void rewriteValue(const SqliteStore& fixture, const std::string&) {
  // The file stays a valid database, so the change can only be found by a check on the row.
  fixture.execOnFile("UPDATE prefs SET value='99999' WHERE key='coin'");
}
void changeKind(const SqliteStore& fixture, const std::string&) {
  fixture.execOnFile("UPDATE prefs SET kind=0 WHERE key='coin'");
}
void storeAsNumber(const SqliteStore& fixture, const std::string&) {
  // The digits are the same but are written as a number. Read as text they would look unchanged,
  // so the stored type has to be noticed too.
  fixture.execOnFile("UPDATE prefs SET value=7351 WHERE key='coin'");
}
std::string tamperName(const ::testing::TestParamInfo<Tamper>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, SqliteTamper,
                         ::testing::Values(Tamper{"FlippedByte", flipByteInFile},
                                           Tamper{"ValueRewritten", rewriteValue},
                                           Tamper{"KindChanged", changeKind},
                                           Tamper{"ValueTypeChanged", storeAsNumber}),
                         tamperName);

TEST_F(SqliteStore, UnwritableFolderGivesAMemoryOnlyStore) {
  // A plain file takes the folder's name, so the folder cannot be created, whoever runs the test.
  std::ofstream(dir / "save") << "a file where the folder should be";
  auto r = open();
  EXPECT_EQ(r.status, PrefOpenResult::Status::MemoryOnly);
  EXPECT_FALSE(r.store->persistent());
  EXPECT_TRUE(logged(log, "will not be saved"));
  r.store->SetInt("a", 1);
  r.store->commitFrame();
  EXPECT_EQ(r.store->GetInt("a"), 1);
}

TEST_F(SqliteStore, ReadOnlyFolderGivesAMemoryOnlyStore) {
  // Permission bits do not hold root back, so the open would succeed there.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::create_directories(dir / "save");
  fs::permissions(dir / "save", fs::perms::owner_read | fs::perms::owner_exec);
  auto r = open();
  // Write access is given back before anything is checked, so TearDown can clear the folder.
  fs::permissions(dir / "save", fs::perms::owner_all);
  EXPECT_EQ(r.status, PrefOpenResult::Status::MemoryOnly);
}

TEST_F(SqliteStore, SecondCopyIsBusyAndNeverWritesTheFile) {
  auto first = open();
  first.store->SetString("coin", "500");
  first.store->commitFrame();

  auto second = open();
  EXPECT_EQ(second.status, PrefOpenResult::Status::Busy);
  EXPECT_NE(second.store->notice().find("Another copy"), std::string::npos);
  EXPECT_FALSE(second.store->persistent());
  second.store->SetString("coin", "1");
  // The second store takes changes in memory, but even an explicit save must leave the first one's
  // 500 in the file.
  second.store->Save();
  EXPECT_EQ(fileRows().at("coin"), "500");

  first = PrefOpenResult{};
  auto third = open();
  EXPECT_EQ(third.status, PrefOpenResult::Status::Opened);
  EXPECT_EQ(third.store->GetString("coin"), "500");
}

TEST_F(SqliteStore, FileFromANewerVersionIsLeftAlone) {
  { open().store->SetInt("a", 1); }
  // The row above was never committed by a frame; it lands as the store goes away, which the last
  // check relies on. A higher version number then makes the file unreadable to this store without
  // making it damaged, so nothing is moved aside.
  execOnFile("PRAGMA user_version=3");
  auto r = open();
  EXPECT_EQ(r.status, PrefOpenResult::Status::MemoryOnly);
  EXPECT_TRUE(damagedCopies().empty());
  EXPECT_EQ(fileRows().at("a"), "1");
}

TEST_F(SqliteStore, OpensWithANamedVfs) {
  // This VFS, which does no file locking, comes with SQLite on Unix only, so its presence is
  // checked first.
  ASSERT_NE(sqlite3_vfs_find("unix-none"), nullptr);
  auto r = open({.frameTransactions = true, .vfs = "unix-none"});
  EXPECT_EQ(r.status, PrefOpenResult::Status::Created);
  EXPECT_TRUE(r.store->persistent());

  r = PrefOpenResult{};
  auto missing = open({.frameTransactions = true, .vfs = "no-such-vfs"});
  EXPECT_EQ(missing.status, PrefOpenResult::Status::MemoryOnly);
  // The fault lies in the requested VFS and not in the file, so the existing database must not be
  // set aside as damaged.
  EXPECT_TRUE(damagedCopies().empty());
}

}  // namespace
}  // namespace gd
