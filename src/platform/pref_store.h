#pragma once
// PrefStore: the persistent key/value store of the player's profile and saved game.
//
// Every key lives in memory, so reads never touch the disk. Writes are collected and handed to
// the backend as one transaction when the frame ends (commitFrame), so a crash leaves the store
// as it was before or after a whole turn, never in between. Save() also makes the data durable
// at once. Without a backend the store is memory only (tests, or an unwritable data folder).
//
// The store also knows what the player must be told about saving (notice()): a save that could
// not be used when the game started, saving that has stopped, saving that works again.

#include <cstdint>
#include <functional>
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
  // What went wrong in the last failed write or sync, for the log.
  virtual std::string lastError() const = 0;
  // The same in a few plain words for the player ("no space left").
  virtual std::string lastReason() const { return "the file cannot be written"; }
  // False while the file could not be set up yet (a full disk at start): saving has stopped
  // until a write goes through.
  virtual bool ready() const { return true; }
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
  // Commits what is pending and makes it durable now. False when that did not happen.
  bool Save();

  // End of frame: every write since the last commit, as one transaction.
  void commitFrame();
  // This frame's commit is also made durable at once (a game ended or cleared), as Save() would
  // make it, but without splitting the frame's writes into two transactions.
  void syncAtCommit() { syncAtCommit_ = true; }
  bool hasPending() const { return !pending_.empty(); }
  bool persistent() const { return backend_ != nullptr; }
  const Entries& entries() const { return entries_; }
  // Changes whenever a key comes or goes, and no two stores share one (never 0): what is
  // worked out from which keys are present holds while it stays the same.
  uint64_t keySetRevision() const { return keySetRevision_; }
  Log& log() const { return log_; }

  // Seconds of play, for retrying a failed save at most once a second and for the checkpoints
  // that bound what a power loss can take. The wall clock until a session sets its own.
  void setClock(std::function<double()> seconds);
  // What the player is told about saving right now; "" when all is well.
  std::string notice() const;
  // The words for saving that has stopped, also used where the browser refuses to keep a save.
  static std::string savingStoppedNotice(const std::string& reason);
  // A notice that holds for the whole run (this run does not save, and why).
  void setLastingNotice(std::string text) { lastingNotice_ = std::move(text); }
  // A notice shown for a while (a damaged save was replaced, coins that wait for saving).
  void tellPlayer(std::string text, double seconds);
  // The last attempt to write the file failed; its changes wait in memory.
  bool saveFailing() const { return failing_; }
  // This run was meant to save but cannot (a second copy, a file it may not touch): unlike a
  // store kept in memory on purpose, nothing bought now could be kept.
  bool unableToSave() const { return !backend_ && !lastingNotice_.empty(); }
  // Why the player's progress may not be on the disk: the last commit or flush failed, or this
  // run cannot save. "" when the last save was written, or the store is memory-only on purpose.
  std::string unsavedReason() const;

  static constexpr double kRetrySeconds = 1;
  static constexpr double kCheckpointSeconds = 3;

 private:
  void record(std::string_view key, std::optional<PrefValue> value);
  bool write();
  void checkpoint();
  bool sync();

  Log& log_;
  Entries entries_;
  uint64_t keySetRevision_;
  std::unique_ptr<PrefBackend> backend_;
  // Latest change per key since the last successful commit, in key order.
  std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
  bool frameTransactions_ = true;
  std::function<double()> clock_;
  bool failing_ = false;
  double lastAttempt_ = 0;
  bool unsynced_ = false;     // committed since the last checkpoint
  bool syncFailing_ = false;  // the last checkpoint or flush failed
  bool syncAtCommit_ = false;
  double lastSync_ = 0;
  std::string lastingNotice_;
  std::string passingNotice_;
  double passingUntil_ = 0;
};

struct PrefStoreOptions {
  // Off only in tests: each change is then its own autocommit statement.
  bool frameTransactions = true;
  // SQLite VFS to open the file with; empty for the default one.
  std::string vfs;
  // The write-ahead log on the desktop; the rollback journal where the save folder is copied
  // away file by file after each commit (the browser), as a WAL file cannot be copied
  // consistently with its database.
  enum class Journal { WriteAhead, Rollback };
  Journal journal = Journal::WriteAhead;
  // The path is the game's own save in its own data folder: a file there that is not a
  // database can only be a save of ours that was damaged. At a path the player gave, such a
  // file belongs to someone else and is left alone.
  bool gamesOwnPath = false;
  // Show the saved game and never write it: the file is read if it is there, and neither made
  // nor changed (a second tab of the web page).
  bool readOnly = false;
};

// How opening the store file went.
struct PrefOpenResult {
  std::unique_ptr<PrefStore> store;  // always set: memory only when the file could not be used
  enum class Status { Opened, Created, RecoveredFromDamage, MemoryOnly, Busy };
  Status status = Status::MemoryOnly;
  std::string message;  // for the log; the player's text is the store's notice()
};

// Opens (or creates) the SQLite store at path, creating its folder with mode 0700 and the file
// with mode 0600. A damaged save is moved aside, never deleted, and a fresh one is started where
// it was (through a link, when the path is one). A file that another running copy of the game
// holds gives Busy and a memory-only store holding what the file holds; so does a save this
// process may not write. Anything there that is not our save is left exactly as it was.
PrefOpenResult openPrefStore(const std::string& path, Log& log,
                             const PrefStoreOptions& options = {});

// A memory-only store that tells the player why nothing is saved.
PrefOpenResult memoryOnlyStore(Log& log, PrefOpenResult::Status status, std::string logLine,
                               std::string notice, PrefStore::Entries loaded = {});

}  // namespace gd
