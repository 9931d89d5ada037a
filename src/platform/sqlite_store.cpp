// The SQLite file behind PrefStore, and the only place that talks to SQLite.
//
// One table, prefs(key, kind, value, sum). `sum` is our own checksum of the row, because SQLite
// checks its pages' structure but not what a value says: a flipped byte inside a coin count
// would otherwise load as a different coin count. A file that fails any check is moved aside
// (never deleted) and a fresh one started, so a damaged save never stops the game.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/log.h"
#include "platform/pref_store.h"

namespace gd {
namespace {

// Bump when the table changes, and teach openAndLoad to carry older files forward.
constexpr int kSchemaVersion = 1;

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;

struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string errnoText() {
  return std::strerror(errno);
}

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

class SqliteBackend final : public PrefBackend {
 public:
  SqliteBackend(DbPtr db, Fd lock, StmtPtr upsert, StmtPtr remove, bool frameTransactions)
      : db_(std::move(db)),
        lock_(std::move(lock)),
        upsert_(std::move(upsert)),
        remove_(std::move(remove)),
        frameTransactions_(frameTransactions) {}

  ~SqliteBackend() override {
    // Statements first: the connection closes only once nothing refers to it.
    upsert_.reset();
    remove_.reset();
    db_.reset();
  }

  bool write(const std::vector<PrefChange>& changes) override {
    if (frameTransactions_ && !exec("BEGIN IMMEDIATE")) return false;
    for (const auto& change : changes) {
      if (!apply(change)) return abandon();
    }
    if (frameTransactions_ && !exec("COMMIT")) return abandon();
    return true;
  }

  bool sync() override {
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error_ = std::string("checkpoint: ") + sqlite3_errmsg(db_.get());
    return false;
  }

  std::string lastError() const override { return error_; }

 private:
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
    error_ = "\"" + change.key + "\": " + sqlite3_errmsg(db_.get());
    return false;
  }

  bool exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error_ = std::string(sql) + ": " + sqlite3_errmsg(db_.get());
    return false;
  }

  // A failed statement or commit leaves the file as it was before the frame.
  bool abandon() {
    if (!sqlite3_get_autocommit(db_.get())) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return false;
  }

  DbPtr db_;
  Fd lock_;  // held for the life of the store: the file is ours alone
  StmtPtr upsert_;
  StmtPtr remove_;
  bool frameTransactions_;
  std::string error_;
};

enum class Health { Good, Damaged, Unusable };

struct Opened {
  Health health = Health::Unusable;
  std::string why;
  DbPtr db;
  PrefStore::Entries entries;
  StmtPtr upsert, remove;
};

// Damage is what the file says about itself; anything else (no such VFS, I/O errors, a file
// from a newer game) leaves the file alone.
Opened failure(sqlite3* db, int rc, const std::string& what) {
  Opened o;
  const int primary = rc & 0xff;
  o.health =
      primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Health::Damaged : Health::Unusable;
  o.why = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return o;
}

Opened verdict(Health health, std::string why) {
  Opened o;
  o.health = health;
  o.why = std::move(why);
  return o;
}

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

// The rows of a healthy file; the first bad row makes the whole file damaged.
Opened loadRows(sqlite3* db) {
  int rc = SQLITE_OK;
  StmtPtr s = prepare(db, "SELECT key, kind, value, sum FROM prefs", rc);
  if (rc != SQLITE_OK) {
    if ((rc & 0xff) == SQLITE_ERROR) return verdict(Health::Damaged, sqlite3_errmsg(db));
    return failure(db, rc, "reading prefs");
  }
  Opened o;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) {
      return verdict(Health::Damaged, "a row without a text key");
    }
    const std::string key(columnText(s.get(), 0));
    const int64_t kind = sqlite3_column_int64(s.get(), 1);
    const int type = sqlite3_column_type(s.get(), 2);
    PrefValue v;
    if (kind == static_cast<int>(PrefValue::Kind::Int) && type == SQLITE_INTEGER) {
      const int64_t i = sqlite3_column_int64(s.get(), 2);
      if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
        return verdict(Health::Damaged, "row \"" + key + "\" is out of range");
      }
      v.kind = PrefValue::Kind::Int;
      v.i = static_cast<int32_t>(i);
    } else if (kind == static_cast<int>(PrefValue::Kind::String) && type == SQLITE_TEXT) {
      v.kind = PrefValue::Kind::String;
      v.s = std::string(columnText(s.get(), 2));
    } else {
      return verdict(Health::Damaged, "row \"" + key + "\" has a bad kind");
    }
    if (sqlite3_column_type(s.get(), 3) != SQLITE_INTEGER ||
        sqlite3_column_int64(s.get(), 3) != rowSum(key, v)) {
      return verdict(Health::Damaged, "row \"" + key + "\" fails its checksum");
    }
    o.entries.insert_or_assign(key, std::move(v));
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading prefs");
  o.health = Health::Good;
  return o;
}

Opened openAndLoad(const std::string& path, const std::string& vfs, Log& log) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           vfs.empty() ? nullptr : vfs.c_str());
  DbPtr db(raw);
  if (rc != SQLITE_OK) return failure(raw, rc, "open");
  sqlite3_extended_result_codes(raw, 1);
  if (sqlite3_db_readonly(raw, "main") == 1) return verdict(Health::Unusable, "file is read-only");

  // Everything is checked before the first write, so a damaged file is kept as it was found.
  std::string text;
  if ((rc = queryText(raw, "PRAGMA quick_check", text)) != SQLITE_OK) {
    return failure(raw, rc, "quick_check");
  }
  if (text != "ok") return verdict(Health::Damaged, "quick_check: " + text);
  if ((rc = queryText(raw, "PRAGMA user_version", text)) != SQLITE_OK) {
    return failure(raw, rc, "user_version");
  }
  const int version = std::atoi(text.c_str());
  if (version > kSchemaVersion) {
    return verdict(Health::Unusable, "written by a newer version (format " + text + ")");
  }
  Opened o;
  if (version == kSchemaVersion) {
    o = loadRows(raw);
    if (o.health != Health::Good) return o;
  }

  if ((rc = queryText(raw, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) {
    return failure(raw, rc, "journal mode");
  }
  if (text != "wal") log.warn("prefs: write-ahead log unavailable, journal mode is " + text);
  // Debian's default is FULL; in WAL mode NORMAL keeps every commit safe from a process crash
  // and leaves the fsync to the checkpoint in Save().
  if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
      SQLITE_OK) {
    return failure(raw, rc, "synchronous");
  }
  if (version == 0) {
    rc = sqlite3_exec(raw,
                      "BEGIN;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT "
                      "NULL, value, sum INTEGER NOT NULL);"
                      "PRAGMA user_version=1;"
                      "COMMIT;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(raw, rc, "creating the table");
    o = loadRows(raw);
    if (o.health != Health::Good) return o;
  }

  o.upsert =
      prepare(raw, "INSERT OR REPLACE INTO prefs(key, kind, value, sum) VALUES(?, ?, ?, ?)", rc);
  if (rc != SQLITE_OK) return failure(raw, rc, "prepare");
  o.remove = prepare(raw, "DELETE FROM prefs WHERE key = ?", rc);
  if (rc != SQLITE_OK) return failure(raw, rc, "prepare");
  o.db = std::move(db);
  return o;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Creates every missing folder of `dir` with mode 0700.
bool makeFolders(const std::string& dir, std::string& err) {
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    const std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      err = part + ": " + errnoText();
      return false;
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    err = dir + " is not a folder";
    return false;
  }
  return true;
}

bool createPrivateFile(const std::string& path, std::string& err) {
  Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (fd.get() < 0 || ::fchmod(fd.get(), 0600) != 0) {
    err = path + ": " + errnoText();
    return false;
  }
  return true;
}

// Moves the file and its WAL companions to PATH.damaged-YYYYMMDD-HHMMSS (plus a counter if that
// name is taken). Returns the new name, or "" with `err` set. A stale WAL left beside a fresh
// file would be replayed into it, so failing to move one counts as failing.
std::string moveAside(const std::string& path, std::string& err) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string aside = path + ".damaged-" + stamp;
  for (int n = 2; exists(aside) || exists(aside + "-wal"); ++n) {
    aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (!exists(from)) continue;
    if (::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
      err = from + ": " + errnoText();
      return "";
    }
  }
  return aside;
}

}  // namespace

PrefOpenResult openPrefStore(const std::string& path, Log& log, const PrefStoreOptions& options) {
  using Status = PrefOpenResult::Status;
  auto memoryOnly = [&log](Status status, std::string message) {
    log.error(message);
    return PrefOpenResult{std::make_unique<PrefStore>(log), status, std::move(message)};
  };
  const std::string noSaving = "; progress will not be saved this run";

  std::string err;
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash), err)) {
    return memoryOnly(Status::MemoryOnly, "prefs: cannot create the save folder " + err + noSaving);
  }
  const std::string lockPath = path + ".lock";
  Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) {
    return memoryOnly(Status::MemoryOnly, "prefs: cannot write in the save folder (" + lockPath +
                                              ": " + errnoText() + ")" + noSaving);
  }
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      return memoryOnly(Status::Busy, "Another copy of the game is already running with the save " +
                                          path + "; this copy will not save progress.");
    }
    return memoryOnly(Status::MemoryOnly,
                      "prefs: cannot lock " + lockPath + ": " + errnoText() + noSaving);
  }

  struct stat st {};
  Status status =
      ::stat(path.c_str(), &st) == 0 && st.st_size > 0 ? Status::Opened : Status::Created;
  if (!createPrivateFile(path, err)) {
    return memoryOnly(Status::MemoryOnly, "prefs: cannot create " + err + noSaving);
  }
  Opened o = openAndLoad(path, options.vfs, log);
  if (o.health == Health::Damaged) {
    o.db.reset();
    const std::string aside = moveAside(path, err);
    if (aside.empty()) {
      return memoryOnly(Status::MemoryOnly, "prefs: save " + path + " is damaged (" + o.why +
                                                ") and cannot be moved aside (" + err + ")" +
                                                noSaving);
    }
    log.error("prefs: save " + path + " is damaged (" + o.why + "); kept it as " + aside +
              " and started a fresh one");
    status = Status::RecoveredFromDamage;
    if (!createPrivateFile(path, err)) {
      return memoryOnly(Status::MemoryOnly, "prefs: cannot create " + err + noSaving);
    }
    o = openAndLoad(path, options.vfs, log);
  }
  if (o.health != Health::Good) {
    return memoryOnly(Status::MemoryOnly,
                      "prefs: cannot use " + path + " (" + o.why + ")" + noSaving);
  }

  std::string message = "prefs: " + std::to_string(o.entries.size()) + " keys from " + path;
  if (status == Status::Created) message = "prefs: new save " + path;
  if (status == Status::RecoveredFromDamage) message = "prefs: fresh save " + path;
  log.info(message);
  auto backend =
      std::make_unique<SqliteBackend>(std::move(o.db), std::move(lock), std::move(o.upsert),
                                      std::move(o.remove), options.frameTransactions);
  return PrefOpenResult{std::make_unique<PrefStore>(log, std::move(o.entries), std::move(backend),
                                                    options.frameTransactions),
                        status, std::move(message)};
}

std::string defaultPrefPath() {
  std::filesystem::path base = ".";
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    base = std::filesystem::path(home) / ".local" / "share";
  }
  return (base / "glimmerdeep" / "prefs.sqlite3").string();
}

}  // namespace gd
