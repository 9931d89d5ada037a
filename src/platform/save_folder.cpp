/*
 * Moves save files between the desktop's disk and memory, turning failures into sentences for the
 * player. An export finds a free name in the folder, then has its text written to a temporary file
 * and renamed into place. An import reads the file given at start, or else the newest match,
 * through a size-limited reader. pick() leaves the result or its error in picked_, where it stays
 * until takePicked() removes it or another pick() replaces it.
 */
#include "platform/save_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/save_file.h"

namespace gd {

std::string folderPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // The root keeps its slash: "/a.json" gives "/", where substr would give an empty string.
  return slash == 0 ? "/" : path.substr(0, slash);
}

PickedFile readFileUpTo(const std::string& path, std::size_t limit) {
  PickedFile file;
  const size_t slash = path.rfind('/');
  file.name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Non-blocking, so that a pipe or a device given by mistake is never waited on.
  FileHandle fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    file.error = "The file " + path + " cannot be opened (" + plainReason(errno) + ").";
    return file;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    file.error = path + " is not a file.";
    return file;
  }
  char buf[65536];
  while (file.text.size() <= limit) {
    const ssize_t got = ::read(fd.get(), buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.error = "The file " + path + " cannot be read (" + plainReason(errno) + ").";
      file.text.clear();
      return file;
    }
    if (got == 0) break;
    // The loop runs only while size <= limit, so there is room for at least one byte here. With a
    // limit of 10, a larger file stops at 11 bytes.
    file.text.append(buf, std::min(static_cast<std::size_t>(got), limit + 1 - file.text.size()));
  }
  return file;
}

std::string writeWholeFile(const std::string& path, const std::string& text) {
  const std::string temp = path + ".part-" + std::to_string(::getpid());
  auto failed = [&](const std::string& what) {
    // Taken before unlink(), which may change errno.
    const std::string why = plainReason(errno);
    ::unlink(temp.c_str());
    return what + " " + path + " (" + why + ").";
  };
  FileHandle fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return failed("Cannot write");
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd.get(), text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return failed("Cannot write");
    done += static_cast<std::size_t>(put);
  }
  // Synced before the rename, or a power loss could leave the final name on a file whose bytes
  // never reached the disk.
  if (::fsync(fd.get()) != 0) return failed("Cannot write");
  if (::rename(temp.c_str(), path.c_str()) != 0) return failed("Cannot write");
  syncFolderOf(path);
  return "";
}

std::string DesktopSaveFolder::write(std::string& name, const std::string& text) {
  if (folder_.empty()) return "This run keeps no save on disk, so it has no folder to write to.";
  // Without a dot, rfind gives npos and min turns it into the full length, so the extension is
  // empty. A taken "a.json" becomes "a-2.json", then "a-3.json".
  const std::size_t dot = std::min(name.rfind('.'), name.size());
  const std::string stem = name.substr(0, dot), extension = name.substr(dot);
  struct stat st {};
  // lstat also counts a link to nothing as a taken name.
  for (int n = 2; ::lstat((folder_ + "/" + name).c_str(), &st) == 0; ++n) {
    name = stem + "-" + std::to_string(n) + extension;
  }
  return writeWholeFile(folder_ + "/" + name, text);
}

void DesktopSaveFolder::pick() {
  if (given_) {
    picked_ = readFileUpTo(*given_, limit_);
    return;
  }
  PickedFile none;
  none.error = folder_.empty()
                   ? "This run keeps no save on disk, so it has no folder to import from."
                   : "There is no save file in " + folder_ + ". Put one there (" + prefix_ +
                         "....json) and try again.";
  DIR* dir = folder_.empty() ? nullptr : ::opendir(folder_.c_str());
  if (!dir) {
    picked_ = none;
    return;
  }
  std::string newest;
  struct timespec newestTime {};
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (!name.starts_with(prefix_) || !name.ends_with(".json")) continue;
    struct stat st {};
    if (::stat((folder_ + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto& t = st.st_mtim;
    // Equal times fall back to the greater name, so the choice does not depend on the order
    // readdir gives.
    const bool later = t.tv_sec != newestTime.tv_sec     ? t.tv_sec > newestTime.tv_sec
                       : t.tv_nsec != newestTime.tv_nsec ? t.tv_nsec > newestTime.tv_nsec
                                                         : name > newest;
    // The first match is taken whatever its time, even one no later than the zero newestTime.
    if (newest.empty() || later) {
      newest = name;
      newestTime = t;
    }
  }
  ::closedir(dir);
  picked_ = newest.empty() ? none : readFileUpTo(folder_ + "/" + newest, limit_);
}

}  // namespace gd
