#pragma once
// The file system side of the saved game: where it lives, what may be touched there, the lock
// that keeps a second copy of the game out, and the copies kept of a damaged save.
//
// The order is always resolve, check, touch: a link means its target, anything there that is
// not a regular file is left alone, and only a file we created gets its mode set here.

#include <optional>
#include <string>

namespace gd {

// An open descriptor, closed with its owner.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd_(fd) {}
  FileHandle(FileHandle&& o) noexcept;
  FileHandle& operator=(FileHandle&& o) noexcept;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The save file claimed for this process: open, locked, and known to be a regular file.
struct ClaimedFile {
  enum class Outcome {
    Claimed,           // ours to use; `created` tells whether it was made just now
    Busy,              // another running copy holds it
    NotAFile,          // something that is not a regular file is there (left alone)
    Unwritable,        // it exists but this process may not write it (left alone)
    LinkToNothing,     // a link whose target does not exist (left alone, the target not made)
    Unreachable,       // the path cannot be followed: a loop of links, a folder we may not enter
    NoFolder,          // the save folder cannot be made (something else may stand in its place)
    FolderUnwritable,  // nothing is there yet and the folder may not be written
    NotCreated,        // nothing is there yet and the file cannot be made for another reason
    NotSetUp,          // the new file was made but its mode or its folder's sync failed
    NotOpened,         // it exists but cannot be opened, for a reason other than permission
    NotLocked,         // it was opened but the lock failed, for a reason other than a second copy
  };
  Outcome outcome = Outcome::NotCreated;
  std::string path;    // the resolved path: the file itself, never a link to it
  std::string reason;  // what went wrong, for the log
  int error = 0;       // the errno behind a failure, for plainReason()
  bool created = false;
  FileHandle lock;  // the open file, locked for as long as it is held
};

// Creates the missing folders of `path` (mode 0700), resolves it and claims the file there,
// creating it (mode 0600, the folder synced) when nothing is there yet. The lock is taken on the
// file itself, so every path that reaches the same file (a link, a hard link) meets it.
ClaimedFile claimSaveFile(const std::string& path);

// A failure's errno in a few plain words for the player ("no space left").
std::string plainReason(int error);

// Moves the file and its write-ahead companions to PATH.damaged-YYYYMMDD-HHMMSS (plus a counter
// if that name is taken) and keeps three such copies: the oldest and the two newest. Returns the
// new name, or nothing with `err` set. A stale log left beside a fresh file would be replayed into
// it, so failing to move one counts as failing.
std::optional<std::string> moveAside(const std::string& path, std::string& err);

// Syncs the folder holding `path`, so that a file created or removed in it survives power loss.
bool syncFolderOf(const std::string& path);

// Sets mode 0600 on an existing save of ours that others may read.
void makePrivate(const ClaimedFile& file);

// $XDG_DATA_HOME/glimmerdeep/prefs.sqlite3 (an absolute XDG_DATA_HOME only), else
// ~/.local/share/glimmerdeep/prefs.sqlite3 with the home folder from HOME or, without a usable
// HOME, from the password database. Nothing when there is no home folder at all.
std::optional<std::string> defaultPrefPath();

}  // namespace gd
