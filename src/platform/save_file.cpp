/*
 * Finds, claims and looks after the one file a saved game lives in, before any database code
 * touches it. claimSaveFile makes the folders, follows links to the real path, opens or creates
 * the file and takes an exclusive lock, stopping at the first step that fails; the ClaimedFile it
 * returns carries both the explanation and the open descriptor that holds the lock. moveAside
 * renames a damaged save and its companion files to a stamped name, then thins out older copies,
 * reading back the very names it writes. The rest picks the default location, tightens permissions
 * and words errors for the player.
 */
#include "platform/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/save_folder.h"

namespace gd {
namespace {

// SQLite finds its write-ahead log, shared memory and rollback journal by these suffixes on the
// database's name, so a move or removal has to take them along.
constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};

std::string errnoText() {
  return std::strerror(errno);
}

// lstat rather than stat, so a link to nothing still counts as a name in use.
bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// What went wrong, and the errno behind it; always false, for `return fail(...)`.
bool fail(ClaimedFile& c, ClaimedFile::Outcome outcome, const std::string& what, int error) {
  c.outcome = outcome;
  c.reason = what + ": " + std::strerror(error);
  c.error = error;
  return false;
}

// Creates every missing folder of `dir` with mode 0700.
bool makeFolders(const std::string& dir, ClaimedFile& c) {
  using Outcome = ClaimedFile::Outcome;
  // Starting at 1 skips the leading slash: "/a/b" makes "/a" at pos 2 and "/a/b" at pos 4, the end
  // of the string.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    const std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      // Saved first, because building the message allocates and may change errno.
      const int error = errno;
      return fail(c, Outcome::NoFolder, "cannot make the folder " + part, error);
    }
  }
  // mkdir gives EEXIST for a plain file too, so only this check proves that the last part is a
  // folder.
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    const int error = errno;
    return fail(c, Outcome::NoFolder, "cannot reach the folder " + dir, error);
  }
  if (!S_ISDIR(st.st_mode)) return fail(c, Outcome::NoFolder, dir + " is not a folder", ENOTDIR);
  return true;
}

// The path with every link followed, into c.path; a missing last part is kept as it is, inside
// its resolved folder. False when a link leads nowhere or the path cannot be followed.
bool resolve(const std::string& path, ClaimedFile& c) {
  using Outcome = ClaimedFile::Outcome;
  char buf[PATH_MAX];
  if (::realpath(path.c_str(), buf)) {
    c.path = buf;
    return true;
  }
  if (errno != ENOENT) {
    const int error = errno;
    return fail(c, Outcome::Unreachable, "cannot follow " + path, error);
  }
  struct stat st {};
  // realpath gives ENOENT both for a file not made yet and for a dangling link; lstat succeeds
  // only for the link, which must not be taken for a free name.
  if (::lstat(path.c_str(), &st) == 0) {
    return fail(c, Outcome::LinkToNothing, path + " is a link to nothing", ENOENT);
  }
  if (!::realpath(folderPart(path).c_str(), buf)) {
    const int error = errno;
    return fail(c, Outcome::Unreachable, "cannot follow the folder of " + path, error);
  }
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A file directly in the root becomes "/name", not "//name".
  c.path = std::string(buf) + (std::string(buf) == "/" ? "" : "/") + name;
  return true;
}

// "PATH.damaged-STAMP[-N]" copies of `path`, newest first (by stamp, then counter).
std::vector<std::string> damagedCopies(const std::string& path) {
  const std::string dir = folderPart(path);
  const std::string prefix = path.substr(path.rfind('/') + 1) + ".damaged-";
  struct Copy {
    std::string name;
    std::string stamp;
    long counter;
  };
  std::vector<Copy> copies;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string rest = name.substr(prefix.size());
    // YYYYMMDD-HHMMSS, then "-N" for a second copy in the same second; companions are removed
    // with their copy.
    if (rest.size() < 15) continue;
    // With the stamp cut off, "-2" gives counter 2 and nothing gives 1, matching moveAside, which
    // numbers from 2. "-wal" and "-2-wal" are not whole numbers and are skipped.
    const std::string tail = rest.substr(15);
    char* end = nullptr;
    long counter = 1;
    if (!tail.empty()) {
      if (tail[0] != '-') continue;
      counter = std::strtol(tail.c_str() + 1, &end, 10);
      if (end == tail.c_str() + 1 || *end != '\0') continue;
    }
    copies.push_back({name, rest.substr(0, 15), counter});
  }
  ::closedir(d);
  // The stamp has a fixed width with the year first, so comparing it as text compares times.
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.counter > b.counter;
  });
  std::vector<std::string> out;
  for (const auto& c : copies) out.push_back(dir + "/" + c.name);
  return out;
}

// The oldest copy is the one most likely to hold the player's real progress (the later ones are
// often copies of fresh games damaged again); the two newest show what happened lately.
void pruneDamagedCopies(const std::string& path) {
  const auto copies = damagedCopies(path);
  constexpr size_t kNewestKept = 2;
  // With five copies, newest first, this removes indexes 2 and 3 and keeps 0, 1 and 4. Three or
  // fewer are all kept; writing i + 1 avoids an unsigned wrap when the list is empty.
  for (size_t i = kNewestKept; i + 1 < copies.size(); ++i) {
    for (const char* suffix : kCompanions) ::unlink((copies[i] + suffix).c_str());
  }
}

// A home folder that is an absolute path, from HOME or else from the password database.
std::optional<std::string> homeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home);
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found null, hence both checks. pw_dir points into buf, so
  // it is copied out before returning.
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return std::string(found->pw_dir);
  }
  return std::nullopt;
}

}  // namespace

// The source is left at -1 so that only one handle closes the descriptor.
FileHandle::FileHandle(FileHandle&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

// The swap hands the old descriptor to the other handle, whose destructor closes it.
FileHandle& FileHandle::operator=(FileHandle&& o) noexcept {
  std::swap(fd_, o.fd_);
  return *this;
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

ClaimedFile claimSaveFile(const std::string& path) {
  using Outcome = ClaimedFile::Outcome;
  ClaimedFile c;
  c.path = path;
  if (!makeFolders(folderPart(path), c) || !resolve(path, c)) return c;

  // Permission, not some other failure: not ours to write.
  auto refused = [](int error) { return error == EACCES || error == EROFS || error == EPERM; };
  struct stat st {};
  if (::stat(c.path.c_str(), &st) == 0) {
    // Checked before opening, since merely opening a pipe or device can have effects.
    if (!S_ISREG(st.st_mode)) {
      c.outcome = Outcome::NotAFile;
      c.reason = c.path + " is not a regular file";
      return c;
    }
    c.lock = FileHandle(::open(c.path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY));
    if (c.lock.get() < 0) {
      const int error = errno;
      fail(c, refused(error) ? Outcome::Unwritable : Outcome::NotOpened,
           "cannot open " + c.path + " for writing", error);
      return c;
    }
  } else {
    // O_EXCL makes the call fail if the name appeared since the stat, so created is true only for
    // a file made here.
    c.lock = FileHandle(
        ::open(c.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (c.lock.get() < 0) {
      const int error = errno;
      fail(c, refused(error) ? Outcome::FolderUnwritable : Outcome::NotCreated,
           "cannot create " + c.path, error);
      return c;
    }
    c.created = true;
    // The mode asked of open() passes through the umask; a new save is ours alone.
    if (::fchmod(c.lock.get(), 0600) != 0 || !syncFolderOf(c.path)) {
      const int error = errno;
      fail(c, Outcome::NotSetUp, "cannot set up " + c.path, error);
      return c;
    }
  }
  // The lock belongs to the open descriptor and lasts as long as c.lock, which the caller must
  // therefore keep. LOCK_NB makes a second copy of the game get Busy at once instead of waiting.
  if (::flock(c.lock.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    fail(c, error == EWOULDBLOCK ? Outcome::Busy : Outcome::NotLocked, "cannot lock " + c.path,
         error);
    return c;
  }
  c.outcome = Outcome::Claimed;
  return c;
}

std::string plainReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "no space left";
    case EACCES:
    case EPERM:
      return "no permission";
    case EROFS:
      return "the disk is read-only";
    case ELOOP:
      return "a loop of links";
    case ENOTDIR:
      return "something that is not a folder is in the way";
    case ENAMETOOLONG:
      return "the path is too long";
    case ENOLCK:
      return "the disk cannot lock files";
    case EIO:
      return "a disk error";
    default: {
      std::string text = std::strerror(error);
      if (!text.empty()) text[0] = static_cast<char>(std::tolower(text[0]));
      return text;
    }
  }
}

// Works on the claimed descriptor, not the path. Mode 0644 has bits in 0077 and becomes 0600; a
// mode with no group or other bits is left alone.
void makePrivate(const ClaimedFile& file) {
  struct stat st {};
  if (::fstat(file.lock.get(), &st) == 0 && (st.st_mode & 0077) != 0) {
    ::fchmod(file.lock.get(), 0600);
  }
}

std::optional<std::string> moveAside(const std::string& path, std::string& err) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string aside = path + ".damaged-" + stamp;
  // rename would silently replace an existing target, so a counter is added until the name is
  // free.
  for (int n = 2; exists(aside) || exists(aside + "-wal"); ++n) {
    aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
  }
  for (const char* suffix : kCompanions) {
    const std::string from = path + suffix;
    if (!exists(from)) continue;
    // The suffix goes after the new name, so SQLite still pairs the moved database with its log.
    if (::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
      err = "cannot move " + from + " aside: " + errnoText();
      return std::nullopt;
    }
  }
  pruneDamagedCopies(path);
  // One folder sync after the pruning covers both the renames and the removals; its failure does
  // not undo the move or change the result.
  syncFolderOf(path);
  return aside;
}

// A new, renamed or removed name is recorded in the folder, so syncing the file alone would not
// make it durable.
bool syncFolderOf(const std::string& path) {
  FileHandle dir(::open(folderPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

std::optional<std::string> defaultPrefPath() {
  std::string base;
  // A relative XDG_DATA_HOME is ignored, as the XDG specification asks, and the home folder is
  // used instead.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (auto home = homeFolder()) {
    base = *home + "/.local/share";
  } else {
    return std::nullopt;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/glimmerdeep/prefs.sqlite3";
}

}  // namespace gd
