#pragma once
// PrefStore: the persistent key/value store of the player's profile and saved game.
//
// Every key lives in memory, so reads never touch the disk. Writes are collected and handed to
// the backend as one transaction when the frame ends (commitFrame), so a crash leaves the store
// as it was before or after a whole turn, never in between. Save() also makes the data durable
// at once. Without a backend the store is memory only (tests, or an unwritable data folder).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gd {

class Log;

struct PrefValue {
  enum class Kind : int { Int = 0, String = 1 };
  Kind kind = Kind::Int;
  int32_t i = 0;
  std::string s;
  friend bool operator==(const PrefValue&, const PrefValue&) = default;
};

// One change of a frame: a new value, or (value empty) a deleted key.
struct PrefChange {
  std::string key;
  std::optional<PrefValue> value;
};

// Where the store's rows live between runs.
class PrefBackend {
 public:
  virtual ~PrefBackend() = default;
  // Applies the changes as one atomic transaction. False when it could not; the store then
  // keeps the changes and tries again at the next commit. Backends do not log: the store logs
  // the first failure of a run of failures, not one line per frame.
  virtual bool write(const std::vector<PrefChange>& changes) = 0;
  // Makes everything written so far durable against power loss.
  virtual bool sync() = 0;
  // What went wrong in the last failed write or sync.
  virtual std::string lastError() const = 0;
};

class PrefStore {
 public:
  using Entries = std::map<std::string, PrefValue, std::less<>>;

  // Memory only.
  explicit PrefStore(Log& log);
  // Starts from the rows loaded by the backend and writes through to it. Without frame
  // transactions every change is handed to the backend on its own, at once (reliability tests).
  PrefStore(Log& log, Entries loaded, std::unique_ptr<PrefBackend> backend,
            bool frameTransactions = true);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A key stored in the other form reads as the default, with a log line.
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  // Commits what is pending and makes it durable now.
  void Save();

  // End of frame: every write since the last commit, as one transaction.
  void commitFrame();
  bool hasPending() const { return !pending_.empty(); }
  bool persistent() const { return backend_ != nullptr; }
  const Entries& entries() const { return entries_; }
  Log& log() const { return log_; }

 private:
  void record(std::string_view key, std::optional<PrefValue> value);

  Log& log_;
  Entries entries_;
  std::unique_ptr<PrefBackend> backend_;
  // Latest change per key since the last successful commit, in key order.
  std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
  bool frameTransactions_ = true;
  bool writeFailureLogged_ = false;
};

struct PrefStoreOptions {
  // Off only in tests: each change is then its own autocommit statement.
  bool frameTransactions = true;
  // SQLite VFS to open the file with; empty for the default one.
  std::string vfs;
};

// How opening the store file went.
struct PrefOpenResult {
  std::unique_ptr<PrefStore> store;  // always set: memory only when the file could not be used
  enum class Status { Opened, Created, RecoveredFromDamage, MemoryOnly, Busy };
  Status status = Status::MemoryOnly;
  std::string message;  // for the log and, when Busy, for the player
};

// Opens (or creates) the SQLite store at path, creating its folder with mode 0700 and the file
// with mode 0600. A damaged file is moved aside, never deleted, and a fresh one is started. A
// file that another running copy of the game holds gives Busy (and a memory-only store).
PrefOpenResult openPrefStore(const std::string& path, Log& log,
                             const PrefStoreOptions& options = {});

// $XDG_DATA_HOME/glimmerdeep/prefs.sqlite3, or ~/.local/share/glimmerdeep/prefs.sqlite3.
std::string defaultPrefPath();

}  // namespace gd
