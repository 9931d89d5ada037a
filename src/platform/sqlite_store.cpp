// The SQLite file behind PrefStore, and the only place that talks to SQLite.
//
// One table, prefs(key, kind, value, sum), keyed by `key` alone (WITHOUT ROWID). `sum` is our
// own checksum of the row, because SQLite checks its pages' structure but not what a value
// says: a flipped byte inside a coin count would otherwise load as a different coin count.
//
// A file is read, with a read-only connection, before anything is written to it: a save that
// fails any check is moved aside (never deleted) and a fresh one started, so a damaged save
// never stops the game; a file that is not our save at all is left exactly as it was.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <utility>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/save_file.h"

namespace gd {
namespace {

// Bump when the table changes, and teach migrate() to carry older files forward.
// 1: a rowid table; 2: the same columns WITHOUT ROWID.
constexpr int kSchemaVersion = 2;

std::string createTable(const char* name) {
  return std::string("CREATE TABLE ") + name +
         "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, sum INTEGER NOT NULL) "
         "WITHOUT ROWID;";
}

// How long the player is told that a damaged save was replaced.
constexpr double kDamageNoticeSeconds = 20;

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;

struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// 64-bit FNV-1a over the row, each part preceded by its length so that no two rows collide by
// moving bytes between key and value.
uint64_t rowSum(std::string_view key, int kind, std::string_view value) {
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view bytes) {
    for (unsigned char c : bytes) {
      h ^= c;
      h *= 1099511628211ull;
    }
  };
  auto mixLength = [&mix](size_t n) {
    char buf[8];
    for (int i = 0; i < 8; ++i) buf[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    mix(std::string_view(buf, 8));
  };
  mixLength(key.size());
  mix(key);
  const char k = static_cast<char>(kind);
  mix(std::string_view(&k, 1));
  mixLength(value.size());
  mix(value);
  return h;
}

int64_t rowSum(std::string_view key, const PrefValue& v) {
  const int kind = static_cast<int>(v.kind);
  const uint64_t sum = v.kind == PrefValue::Kind::Int ? rowSum(key, kind, std::to_string(v.i))
                                                      : rowSum(key, kind, v.s);
  return static_cast<int64_t>(sum);
}

std::string_view columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, col)))
           : std::string_view();
}

// A few plain words for the player about a failed write.
std::string reasonFor(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL:
      return "no space left";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "the file is in use by another program";
    case SQLITE_IOERR:
      return "a disk error";
    default:
      return "the file cannot be written";
  }
}

// A file opened for writing, with its statements; or why it could not be.
struct Writable {
  DbPtr db;
  StmtPtr upsert, remove;
  bool wal = false;
  int code = SQLITE_OK;
  std::string why;  // empty when the file is ready
};

class SqliteBackend final : public PrefBackend {
 public:
  using SetUp = std::function<Writable()>;

  // `file` is ready, or (with `setUp`) could not be set up yet: the first write then sets it up.
  SqliteBackend(Writable file, FileHandle lock, bool frameTransactions, SetUp setUp = {})
      : lock_(std::move(lock)), frameTransactions_(frameTransactions), setUp_(std::move(setUp)) {
    adopt(std::move(file));
  }

  ~SqliteBackend() override {
    // Statements first: the connection closes only once nothing refers to it.
    upsert_.reset();
    remove_.reset();
    db_.reset();
  }

  bool ready() const override { return upsert_ != nullptr; }

  bool write(const std::vector<PrefChange>& changes) override {
    if (!ready() && !(setUp_ && adopt(setUp_()))) return false;
    if (frameTransactions_ && !exec("BEGIN IMMEDIATE")) return false;
    for (const auto& change : changes) {
      if (!apply(change)) return abandon();
    }
    if (frameTransactions_ && !exec("COMMIT")) return abandon();
    return true;
  }

  // Without a write-ahead log every commit is already synced; a file not set up holds nothing
  // of this run to sync.
  bool sync() override {
    if (!wal_ || !ready()) return true;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    fail(rc, "checkpoint");
    return false;
  }

  std::string lastError() const override { return error_; }
  std::string lastReason() const override { return reasonFor(code_); }

 private:
  bool adopt(Writable file) {
    if (!file.why.empty()) {
      code_ = file.code;
      error_ = file.why;
      return false;
    }
    db_ = std::move(file.db);
    upsert_ = std::move(file.upsert);
    remove_ = std::move(file.remove);
    wal_ = file.wal;
    return true;
  }

  bool apply(const PrefChange& change) {
    sqlite3_stmt* s = change.value ? upsert_.get() : remove_.get();
    sqlite3_bind_text(s, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (const auto& v = change.value) {
      sqlite3_bind_int(s, 2, static_cast<int>(v->kind));
      if (v->kind == PrefValue::Kind::Int) {
        sqlite3_bind_int(s, 3, v->i);
      } else {
        sqlite3_bind_text(s, 3, v->s.data(), static_cast<int>(v->s.size()), SQLITE_STATIC);
      }
      sqlite3_bind_int64(s, 4, rowSum(change.key, *v));
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    fail(rc, "\"" + change.key + "\"");
    return false;
  }

  bool exec(const char* sql) {
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    fail(rc, sql);
    return false;
  }

  void fail(int rc, const std::string& what) {
    code_ = rc;
    error_ = what + ": " + sqlite3_errmsg(db_.get());
  }

  // A failed statement or commit leaves the file as it was before the frame.
  bool abandon() {
    if (!sqlite3_get_autocommit(db_.get())) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return false;
  }

  DbPtr db_;
  FileHandle lock_;  // held for the life of the store: the file is ours alone
  StmtPtr upsert_;
  StmtPtr remove_;
  bool wal_ = false;
  bool frameTransactions_;
  SetUp setUp_;
  int code_ = SQLITE_OK;
  std::string error_;
};

StmtPtr prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  return StmtPtr(s);
}

// Runs a statement that answers one text value (a pragma) into `out`.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  int rc = SQLITE_OK;
  StmtPtr s = prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) {
    out = std::string(columnText(s.get(), 0));
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What reading the file found.
enum class Kind {
  Ours,      // our save, at `version`, rows checked
  Empty,     // nothing in it yet: ours to set up
  Damaged,   // our save, but not as we left it
  Foreign,   // some other program's database
  Newer,     // our save from a newer version of the game
  Unusable,  // could not be read (I/O error, no such VFS)
};

struct Reading {
  Kind kind = Kind::Unusable;
  int version = 0;
  std::string why;
  PrefStore::Entries entries;
};

Reading found(Kind kind, std::string why) {
  Reading r;
  r.kind = kind;
  r.why = std::move(why);
  return r;
}

// Damage is what the file says about itself; anything else (no such VFS, I/O errors) leaves
// the file alone.
Reading failure(sqlite3* db, int rc, const std::string& what) {
  const int primary = rc & 0xff;
  return found(
      primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Kind::Damaged : Kind::Unusable,
      what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// The rows of a healthy file; the first bad row makes the whole file damaged.
Reading loadRows(sqlite3* db, Reading r) {
  int rc = SQLITE_OK;
  StmtPtr s = prepare(db, "SELECT key, kind, value, sum FROM prefs", rc);
  if (rc != SQLITE_OK) {
    if ((rc & 0xff) == SQLITE_ERROR) return found(Kind::Damaged, sqlite3_errmsg(db));
    return failure(db, rc, "reading prefs");
  }
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) {
      return found(Kind::Damaged, "a row without a text key");
    }
    const std::string key(columnText(s.get(), 0));
    const int64_t kind = sqlite3_column_int64(s.get(), 1);
    const int type = sqlite3_column_type(s.get(), 2);
    PrefValue v;
    if (kind == static_cast<int>(PrefValue::Kind::Int) && type == SQLITE_INTEGER) {
      const int64_t i = sqlite3_column_int64(s.get(), 2);
      if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
        return found(Kind::Damaged, "row \"" + key + "\" is out of range");
      }
      v.kind = PrefValue::Kind::Int;
      v.i = static_cast<int32_t>(i);
    } else if (kind == static_cast<int>(PrefValue::Kind::String) && type == SQLITE_TEXT) {
      v.kind = PrefValue::Kind::String;
      v.s = std::string(columnText(s.get(), 2));
    } else {
      return found(Kind::Damaged, "row \"" + key + "\" has a bad kind");
    }
    if (sqlite3_column_type(s.get(), 3) != SQLITE_INTEGER ||
        sqlite3_column_int64(s.get(), 3) != rowSum(key, v)) {
      return found(Kind::Damaged, "row \"" + key + "\" fails its checksum");
    }
    r.entries.insert_or_assign(key, std::move(v));
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading prefs");
  return r;
}

// The schema objects each version of the save holds, and nothing else.
std::set<std::pair<std::string, std::string>> expectedObjects(int version) {
  if (version == 1) return {{"table", "prefs"}, {"index", "sqlite_autoindex_prefs_1"}};
  return {{"table", "prefs"}};
}

DbPtr openConnection(const std::string& path, const std::string& vfs, int flags, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(path.c_str(), &raw, flags, vfs.empty() ? nullptr : vfs.c_str());
  DbPtr db(raw);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(raw, 1);
    // Nothing stored in the file (a trigger, a view) may run functions of ours.
    rc = sqlite3_exec(raw, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
  }
  return db;
}

// The path as a URI that opens the file as it stands on a disk nobody writes: no locks, no
// shared memory file beside it (which a read-only folder could not hold).
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

enum class Access { Shared, Immutable };

// Reads the file through a read-only connection, so that whatever it turns out to be, nothing
// in it has been changed yet.
Reading readFile(const std::string& path, const std::string& vfs, bool emptyFile,
                 Access access = Access::Shared) {
  if (emptyFile) return found(Kind::Empty, "");
  int rc = SQLITE_OK;
  DbPtr db = access == Access::Shared ? openConnection(path, vfs, SQLITE_OPEN_READONLY, rc)
                                      : openConnection(immutableUri(path), vfs,
                                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
  sqlite3* raw = db.get();
  if (rc != SQLITE_OK) return failure(raw, rc, "open");

  std::string text;
  if ((rc = queryText(raw, "PRAGMA user_version", text)) != SQLITE_OK) {
    return failure(raw, rc, "user_version");
  }
  Reading r;
  r.version = std::atoi(text.c_str());
  std::set<std::pair<std::string, std::string>> objects;
  {
    StmtPtr s = prepare(raw, "SELECT type, name FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) return failure(raw, rc, "schema");
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      objects.emplace(columnText(s.get(), 0), columnText(s.get(), 1));
    }
    if (rc != SQLITE_DONE) return failure(raw, rc, "schema");
  }
  if (objects.empty() && r.version == 0) return found(Kind::Empty, "");
  if (!objects.contains({"table", "prefs"}) || r.version < 1) {
    return found(Kind::Foreign, "no prefs table of ours (format " + text + ")");
  }
  if (r.version > kSchemaVersion) {
    return found(Kind::Newer, "written by a newer version (format " + text + ")");
  }
  if ((rc = queryText(raw, "PRAGMA quick_check", text)) != SQLITE_OK) {
    return failure(raw, rc, "quick_check");
  }
  if (text != "ok") return found(Kind::Damaged, "quick_check: " + text);
  for (const auto& object : objects) {
    if (!expectedObjects(r.version).contains(object)) {
      return found(Kind::Damaged, "holds a " + object.first + " \"" + object.second +
                                      "\" that the game never makes");
    }
  }
  r.kind = Kind::Ours;
  return loadRows(raw, std::move(r));
}

// Brings the file to the current table in one transaction: either every row is carried over
// or the file stays as it was.
const char* setUpSql(const Reading& r) {
  if (r.kind == Kind::Empty) {
    static const std::string create =
        "BEGIN IMMEDIATE;" + createTable("prefs") + "PRAGMA user_version=2;COMMIT;";
    return create.c_str();
  }
  if (r.version == 1) {
    static const std::string migrate =
        "BEGIN IMMEDIATE;" + createTable("prefs_v2") +
        "INSERT INTO prefs_v2 SELECT key, kind, value, sum FROM prefs;"
        "DROP TABLE prefs;ALTER TABLE prefs_v2 RENAME TO prefs;PRAGMA user_version=2;COMMIT;";
    return migrate.c_str();
  }
  // Current already: rewriting the format number proves that the file takes writes (a
  // transaction that writes no page would pass even on a file that refuses them).
  return "BEGIN IMMEDIATE;PRAGMA user_version=2;COMMIT;";
}

// Opens the file for writing, sets its journal up and makes one real write transaction, so a
// file that refuses writes is known now rather than at the first turn.
Writable openForWriting(const std::string& path, const PrefStoreOptions& options, const Reading& r,
                        Log& log) {
  const std::string& vfs = options.vfs;
  Writable w;
  auto fail = [&w](int rc, const std::string& what) {
    w.code = rc;
    w.why = what + ": " + (w.db ? sqlite3_errmsg(w.db.get()) : sqlite3_errstr(rc));
    if (w.db && !sqlite3_get_autocommit(w.db.get())) {
      sqlite3_exec(w.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return std::move(w);
  };
  int rc = SQLITE_OK;
  w.db = openConnection(path, vfs, SQLITE_OPEN_READWRITE, rc);
  sqlite3* raw = w.db.get();
  if (rc != SQLITE_OK) return fail(rc, "open");
  if (sqlite3_db_readonly(raw, "main") == 1) return fail(SQLITE_READONLY, "open");

  // Write-ahead logging on the desktop: a commit is one append, and a crash of the process loses
  // nothing committed. The rollback journal where the save folder is copied away file by file
  // after each commit (the browser): each commit is then whole in the database file alone.
  const bool rollback = options.journal == PrefStoreOptions::Journal::Rollback;
  const char* wanted = rollback ? "delete" : "wal";
  std::string mode;
  const std::string journal = std::string("PRAGMA journal_mode=") + wanted;
  if ((rc = queryText(raw, journal.c_str(), mode)) != SQLITE_OK) return fail(rc, "journal mode");
  if (mode != wanted) log.warn("prefs: journal mode is " + mode + ", not " + wanted);
  w.wal = mode == "wal";
  // Debian's default is FULL; in WAL mode NORMAL keeps every commit safe from a process crash
  // and leaves the fsync to the checkpoints.
  if (w.wal && (rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
                   SQLITE_OK) {
    return fail(rc, "synchronous");
  }
  if ((rc = sqlite3_exec(raw, setUpSql(r), nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(rc, r.version == 1 ? "carrying the save forward" : "first write");
  }
  w.upsert = prepare(raw,
                     "INSERT INTO prefs(key, kind, value, sum) VALUES(?1, ?2, ?3, ?4) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                     "value = excluded.value, sum = excluded.sum",
                     rc);
  if (rc != SQLITE_OK) return fail(rc, "prepare");
  w.remove = prepare(raw, "DELETE FROM prefs WHERE key = ?1", rc);
  if (rc != SQLITE_OK) return fail(rc, "prepare");
  return w;
}

std::string fileName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

const char* const kNoSaving = "; progress will not be saved this run";
const char* const kRunWillNotSave = " This run will not save your progress.";

// What the player is told when the save file could not be claimed: the real problem, in a few
// words.
std::string unclaimedNotice(const ClaimedFile& file) {
  using Outcome = ClaimedFile::Outcome;
  const std::string name = fileName(file.path);
  const std::string why = " (" + plainReason(file.error) + ")";
  std::string text;
  switch (file.outcome) {
    case Outcome::Claimed:
      return "";
    case Outcome::Busy:
      return "Another copy of the game is already running with this save; this copy will not "
             "save your progress.";
    case Outcome::NotAFile:
      text = "The save path " + name + " is not a file; it was left untouched.";
      break;
    case Outcome::Unwritable:
      text = "The save file " + name + " cannot be written; it was left untouched.";
      break;
    case Outcome::LinkToNothing:
      text = "The save path " + name + " is a link to nothing; it was left untouched.";
      break;
    case Outcome::Unreachable:
      text = "The save path " + name + " cannot be followed" + why + ".";
      break;
    case Outcome::NoFolder:
      text = "The save folder cannot be made" + why + ".";
      break;
    case Outcome::FolderUnwritable:
      text = "The game cannot save: its save folder cannot be written.";
      break;
    case Outcome::NotCreated:
      text = "The save file " + name + " cannot be made" + why + ".";
      break;
    case Outcome::NotSetUp:
      text = "The new save file " + name + " cannot be set up" + why + ".";
      break;
    case Outcome::NotOpened:
      text = "The save file " + name + " cannot be opened" + why + "; it was left untouched.";
      break;
    case Outcome::NotLocked:
      text = "The save file " + name + " cannot be locked against a second copy" + why +
             "; it was left untouched.";
      break;
  }
  return text + kRunWillNotSave;
}

}  // namespace

PrefOpenResult memoryOnlyStore(Log& log, PrefOpenResult::Status status, std::string logLine,
                               std::string notice, PrefStore::Entries loaded) {
  log.error(logLine);
  auto store = std::make_unique<PrefStore>(log, std::move(loaded), nullptr);
  store->setLastingNotice(std::move(notice));
  return PrefOpenResult{std::move(store), status, std::move(logLine)};
}

namespace {

// What a save this run may not write holds, so that the player still sees their game; nothing
// when it cannot be read as ours.
PrefStore::Entries readableEntries(const std::string& path, const std::string& vfs, Log& log) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  Reading r = readFile(path, vfs, st.st_size == 0);
  // A folder this run may not write cannot hold the shared memory file a reader of a logged
  // save needs; with no log waiting beside it, the file alone is the whole save.
  struct stat wal {};
  if (r.kind == Kind::Unusable &&
      (::stat((path + "-wal").c_str(), &wal) != 0 || wal.st_size == 0)) {
    r = readFile(path, vfs, false, Access::Immutable);
  }
  if (r.kind == Kind::Ours) return std::move(r.entries);
  if (r.kind != Kind::Empty) log.warn("prefs: cannot show what " + path + " holds (" + r.why + ")");
  return {};
}

// Every SQLite database begins with these 16 bytes; a file without them was never one.
bool beginsLikeADatabase(int fd) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char head[sizeof kHeader] = {};
  return ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
         std::memcmp(head, kHeader, sizeof head) == 0;
}

bool isLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

PrefOpenResult openReadOnly(const std::string& path, Log& log, const PrefStoreOptions& options) {
  PrefStore::Entries entries = readableEntries(path, options.vfs, log);
  const std::string line =
      "prefs: showing " + std::to_string(entries.size()) + " keys from " + path + " without saving";
  log.info(line);
  auto store = std::make_unique<PrefStore>(log, std::move(entries), nullptr);
  store->setLastingNotice("This copy shows your saved game but will not save your progress.");
  return PrefOpenResult{std::move(store), PrefOpenResult::Status::MemoryOnly, line};
}

}  // namespace

PrefOpenResult openPrefStore(const std::string& path, Log& log, const PrefStoreOptions& options) {
  using Status = PrefOpenResult::Status;
  using Outcome = ClaimedFile::Outcome;
  if (options.readOnly) return openReadOnly(path, log, options);
  auto memoryOnly = [&log](Status status, const std::string& why, std::string notice,
                           PrefStore::Entries loaded = {}) {
    return memoryOnlyStore(log, status, "prefs: " + why + kNoSaving, std::move(notice),
                           std::move(loaded));
  };

  Status status = Status::Opened;
  std::string damagedCopy;
  // After a damaged save is kept aside, the fresh one is made where it was: behind the link,
  // when the path is one, so that the link keeps leading to the player's save.
  std::string claimPath = path;
  for (int attempt = 0;; ++attempt) {
    ClaimedFile file = claimSaveFile(claimPath);
    const std::string name = fileName(file.path);
    if (file.outcome == Outcome::Busy) {
      return memoryOnly(Status::Busy, "another copy of the game holds " + file.path,
                        unclaimedNotice(file), readableEntries(file.path, options.vfs, log));
    }
    if (file.outcome == Outcome::Unwritable) {
      PrefStore::Entries shown = readableEntries(file.path, options.vfs, log);
      std::string notice = unclaimedNotice(file);
      if (!shown.empty()) {
        notice = "The save file " + name + " cannot be written; your progress from it is shown." +
                 kRunWillNotSave;
      }
      return memoryOnly(Status::MemoryOnly, file.reason, std::move(notice), std::move(shown));
    }
    if (file.outcome != Outcome::Claimed) {
      return memoryOnly(Status::MemoryOnly, file.reason, unclaimedNotice(file));
    }
    if (file.created && status != Status::RecoveredFromDamage) status = Status::Created;

    struct stat st {};
    const bool emptyFile = ::fstat(file.lock.get(), &st) == 0 && st.st_size == 0;
    Reading r = readFile(file.path, options.vfs, emptyFile);
    // Not even a database: damaged only where nothing but the game writes (its own save, not
    // reached through a link); anywhere else it is someone's file that happens to be there.
    const bool ownedByGame = options.gamesOwnPath && !isLink(claimPath);
    if (!emptyFile && !ownedByGame && !beginsLikeADatabase(file.lock.get())) {
      r = found(Kind::Foreign, "not a database");
    }
    switch (r.kind) {
      case Kind::Ours:
      case Kind::Empty:
        break;
      case Kind::Foreign:
        return memoryOnly(
            Status::MemoryOnly, file.path + " is not a save of this game (" + r.why + ")",
            "The file " + name + " belongs to another program; it was left untouched." +
                kRunWillNotSave);
      case Kind::Newer:
        return memoryOnly(Status::MemoryOnly, "cannot use " + file.path + " (" + r.why + ")",
                          "This save comes from a newer version of the game; it was left "
                          "untouched." +
                              std::string(kRunWillNotSave));
      case Kind::Unusable:
        return memoryOnly(
            Status::MemoryOnly, "cannot read " + file.path + " (" + r.why + ")",
            "The save file " + name + " cannot be read; it was left untouched." + kRunWillNotSave);
      case Kind::Damaged: {
        std::string err;
        const auto aside = attempt == 0 ? moveAside(file.path, err) : std::nullopt;
        if (!aside) {
          if (err.empty()) err = "a fresh save was damaged at once";
          return memoryOnly(Status::MemoryOnly,
                            "save " + file.path + " is damaged (" + r.why + ") and " + err,
                            "The save file " + name +
                                " is damaged and could not be replaced; it was left untouched." +
                                kRunWillNotSave);
        }
        log.error("prefs: save " + file.path + " is damaged (" + r.why + "); kept it as " + *aside +
                  " and started a fresh one");
        status = Status::RecoveredFromDamage;
        damagedCopy = fileName(*aside);
        claimPath = file.path;
        continue;
      }
    }

    Writable w = openForWriting(file.path, options, r, log);
    auto backend = [&](Writable ready, SqliteBackend::SetUp setUp = {}) {
      return std::make_unique<SqliteBackend>(std::move(ready), std::move(file.lock),
                                             options.frameTransactions, std::move(setUp));
    };
    if ((w.code & 0xff) == SQLITE_FULL) {
      // The disk is full now, not for good: the store keeps the game in memory and sets the
      // file up at its first write once there is room again.
      const std::string line = "prefs: cannot set up " + file.path + " (" + w.why +
                               "); keeping changes in memory and retrying";
      log.error(line);
      Reading setUpFrom = r;
      setUpFrom.entries.clear();
      auto retry = [path = file.path, options, setUpFrom, &log] {
        return openForWriting(path, options, setUpFrom, log);
      };
      auto store = std::make_unique<PrefStore>(log, std::move(r.entries),
                                               backend(std::move(w), std::move(retry)),
                                               options.frameTransactions);
      return PrefOpenResult{std::move(store), status, line};
    }
    if (!w.why.empty()) {
      std::string notice = "The save file " + name + " cannot be written (" + reasonFor(w.code) +
                           ")." + kRunWillNotSave;
      if (!r.entries.empty()) {
        notice = "The save file " + name + " cannot be written (" + reasonFor(w.code) +
                 "); your progress from it is shown." + kRunWillNotSave;
      }
      return memoryOnly(Status::MemoryOnly, "cannot write " + file.path + " (" + w.why + ")",
                        std::move(notice), std::move(r.entries));
    }
    if (file.created || r.kind == Kind::Empty) {
      // The new file and its first commit survive a power loss, not only a crash.
      if (w.wal) {
        sqlite3_wal_checkpoint_v2(w.db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr);
      }
      syncFolderOf(file.path);
    } else {
      makePrivate(file);
    }

    std::string message = "prefs: " + std::to_string(r.entries.size()) + " keys from " + file.path;
    if (status == Status::Created) message = "prefs: new save " + file.path;
    if (status == Status::RecoveredFromDamage) message = "prefs: fresh save " + file.path;
    if (r.version == 1) message += " (carried forward from format 1)";
    log.info(message);
    auto store = std::make_unique<PrefStore>(log, std::move(r.entries), backend(std::move(w)),
                                             options.frameTransactions);
    if (status == Status::RecoveredFromDamage) {
      store->tellPlayer(
          "Your save was damaged. It was kept as " + damagedCopy + " and a new game was started.",
          kDamageNoticeSeconds);
    }
    return PrefOpenResult{std::move(store), status, std::move(message)};
  }
}

}  // namespace gd
