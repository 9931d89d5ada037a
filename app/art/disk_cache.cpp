#include "art/disk_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <zlib.h>

#include "art_version.h"

namespace gd::art {
namespace {

namespace fs = std::filesystem;

// Version 5 keeps the pixels as a raw deflate stream (version 4 wrapped it in zlib's format, whose
// Adler-32 the pixels' own checksum makes redundant, for a tenth of a load's time); a file of an
// older layout is outdated, drawn over.
constexpr char kMagic[8] = {'G', 'D', 'A', 'R', 'T', '5', '\r', '\n'};
// Deflate's fastest level: most pictures are flat colour and shrink to a fifth at once, and a
// second launch inflates them faster than it would draw them.
constexpr int kLevel = 1;
// Beyond any picture the window asks for: whatever a header says, no file costs more memory.
constexpr int kMaxSide = 1 << 14;
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;
// Old versions hold files only; anything nested deeper was not made by the cache, and stays.
constexpr int kMaxDepth = 8;

// Then the name, then `packedSize` bytes of deflated pixels (a raw deflate stream).
struct Header {
  char magic[8];
  uint32_t width, height, density, nameLength, packedSize;
  uint64_t checksum;  // of the pixels as drawn
};

// A descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Fd() { close(); }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  bool close() { return fd_ < 0 || ::close(release()) == 0; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Passing an earlier result as h continues that hash, as if the two texts were joined.
uint64_t fnv(std::string_view text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

void mix(uint64_t& h, uint64_t word) {
  h ^= word;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 29;
}

// Two pixels a word, in four lanes whose multiplications overlap: a full-screen picture sums in
// a fraction of a millisecond. Each step is invertible, so any one damaged word shows. The size
// and the name are summed too: pixels moved under another header do not pass.
uint64_t checksum(const Header& header, std::string_view name,
                  const std::vector<uint32_t>& pixels) {
  uint64_t lanes[4] = {1, 2, 3, 4};
  size_t i = 0;
  for (; i + 8 <= pixels.size(); i += 8) {
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      std::memcpy(&word, &pixels[i + 2 * k], sizeof word);
      mix(lanes[k], word);
    }
  }
  uint64_t h = 0x9e3779b97f4a7c15ull ^ pixels.size();
  mix(h, uint64_t{header.width} << 32 | header.height);
  mix(h, uint64_t{header.density} << 32 | header.nameLength);
  mix(h, fnv(name));
  for (; i < pixels.size(); ++i) mix(h, pixels[i]);
  for (uint64_t lane : lanes) mix(h, lane);
  return h;
}

std::string fileName(std::string_view name, int pixelsPerUnit) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(fnv(std::to_string(pixelsPerUnit), fnv(name))));
  return std::string(hex) + ".px";
}

// A raw deflate stream: zlib's window, no header and no trailer.
constexpr int kRawWindow = -15;

// The whole of `raw` deflated into `packed` (at most compressBound of it); false when it did not
// fit or zlib failed.
bool deflateRaw(const void* raw, size_t rawBytes, std::vector<unsigned char>& packed) {
  z_stream z{};
  if (::deflateInit2(&z, kLevel, Z_DEFLATED, kRawWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return false;
  }
  packed.resize(::deflateBound(&z, static_cast<uLong>(rawBytes)));
  z.next_in = static_cast<Bytef*>(const_cast<void*>(raw));
  z.avail_in = static_cast<uInt>(rawBytes);
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  const bool done = ::deflate(&z, Z_FINISH) == Z_STREAM_END;
  packed.resize(z.total_out);
  return ::deflateEnd(&z) == Z_OK && done;
}

// Inflates `packed` into exactly `rawBytes` bytes at `raw`: the stream must end there.
bool inflateRaw(const std::vector<unsigned char>& packed, void* raw, size_t rawBytes) {
  z_stream z{};
  if (::inflateInit2(&z, kRawWindow) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = static_cast<Bytef*>(raw);
  z.avail_out = static_cast<uInt>(rawBytes);
  const bool done =
      ::inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == rawBytes && z.avail_in == 0;
  ::inflateEnd(&z);
  return done;
}

bool readAll(int fd, void* data, size_t size) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const void* data, size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool isLink(int folder, const char* name) {
  struct stat st;
  return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> entries(int folder) {
  std::vector<std::string> out;
  // A descriptor of its own, for the listing to own and close.
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return out;
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    return out;
  }
  while (const dirent* e = ::readdir(listing)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") out.push_back(name);
  }
  ::closedir(listing);
  return out;
}

// Removes `name` from `folder`, a link as a link: a folder is entered only through its own
// descriptor, opened without following a link, so nothing outside is ever reached.
void removeEntry(int folder, const std::string& name, int depth) {
  Fd inside(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!inside) {
    ::unlinkat(folder, name.c_str(), 0);
    return;
  }
  if (depth == 0) return;
  for (const std::string& e : entries(inside.get())) removeEntry(inside.get(), e, depth - 1);
  ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

// A name for a file being written that nobody can guess beforehand; empty without randomness.
std::string tempName(const std::string& leaf) {
  uint64_t random = 0;
  // The system's entropy (the browser's crypto source in the web build), not a seeded engine.
  try {
    std::random_device device;
    random = (static_cast<uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    return {};
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random));
  return leaf + "." + hex + ".tmp";
}

}  // namespace

DiskCache::DiskCache(fs::path dir, Warn warn) : dir_(std::move(dir)), warn_(std::move(warn)) {
  if (dir_.empty()) return;
  fs::path rest = dir_.lexically_normal();
  if (!rest.has_filename()) rest = rest.parent_path();
  for (int i = 2; i >= 0; --i) {
    own_[i] = rest.filename().string();
    rest = rest.parent_path();
  }
  home_ = rest.empty() ? fs::path(".") : rest;
}

// Relative paths in either variable are ignored. With no usable one the result is empty, which
// switches the cache off.
fs::path DiskCache::defaultDir() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = fs::path(home) / ".cache";
  } else {
    return {};
  }
  return base / "glimmerdeep" / "art" / kArtVersion;
}

void DiskCache::turnOff(const std::string& why) const {
  if (off_) return;
  off_ = true;
  const std::string line = "art cache: " + why + "; drawing every picture without it";
  if (warn_) {
    warn_(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

int DiskCache::openVersion(bool make) const {
  if (dir_.empty() || off_) return -1;
  for (const std::string& part : own_) {
    if (part.empty() || part == "." || part == "..") {
      turnOff(dir_.string() + " is not a folder of its own");
      return -1;
    }
  }
  // The player's folder may well be a link (a cache on another disk): it is taken as it is.
  if (make) {
    std::error_code ec;
    fs::create_directories(home_, ec);
  }
  Fd at(::open(home_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!at) {
    const int error = errno;
    if (make || error != ENOENT) {
      turnOff("cannot open " + home_.string() + ": " + std::strerror(error));
    }
    return -1;
  }
  fs::path reached = home_;
  for (const std::string& part : own_) {
    reached /= part;
    bool made = false;
    int error = 0;
    if (make) {
      made = ::mkdirat(at.get(), part.c_str(), 0700) == 0;
      if (!made && errno != EEXIST) error = errno;
    }
    Fd next(::openat(at.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) {
      if (error == 0) error = errno;
      if (error == ENOENT && !make) return -1;
      turnOff(reached.string() + (isLink(at.get(), part.c_str())
                                      ? " is a link"
                                      : ": " + std::string(std::strerror(error))));
      return -1;
    }
    // A new version folder: the pictures of other versions of the art code will never be read
    // again.
    if (made && &part == &own_[2]) {
      for (const std::string& old : entries(at.get())) {
        if (old != part) removeEntry(at.get(), old, kMaxDepth);
      }
    }
    at = std::move(next);
  }
  return at.release();
}

std::optional<Image> DiskCache::load(std::string_view name, int pixelsPerUnit) const {
  const auto size = drawnSize(name, pixelsPerUnit);
  if (!size || dir_.empty() || off_) return std::nullopt;
  const auto [width, height] = *size;
  const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  if (width > kMaxSide || height > kMaxSide || pixels > kMaxPixels) return std::nullopt;
  const Fd folder(openVersion(false));
  if (!folder) return std::nullopt;
  const std::string leaf = fileName(name, pixelsPerUnit);
  // Without blocking, so that a pipe at the name cannot hold up the start.
  const Fd f(::openat(folder.get(), leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!f) {
    if (errno != ENOENT && isLink(folder.get(), leaf.c_str())) {
      turnOff((dir_ / leaf).string() + " is a link");
    }
    return std::nullopt;
  }
  // The header is checked against what the template draws before anything else is read, and
  // the packed bytes can be no more than deflate makes of that picture: no header makes us
  // allocate more than the picture needs.
  const uint64_t rawBytes = pixels * 4;
  struct stat st;
  Header h;
  std::string stored(name.size(), '\0');
  if (::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode) || !readAll(f.get(), &h, sizeof h) ||
      std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width != static_cast<uint32_t>(width) ||
      h.height != static_cast<uint32_t>(height) ||
      h.density != static_cast<uint32_t>(pixelsPerUnit) || h.nameLength != name.size() ||
      h.packedSize > ::compressBound(static_cast<uLong>(rawBytes)) ||
      static_cast<uint64_t>(st.st_size) != sizeof(Header) + name.size() + h.packedSize ||
      !readAll(f.get(), stored.data(), stored.size()) || stored != name) {
    return std::nullopt;
  }
  std::vector<unsigned char> packed(h.packedSize);
  if (!readAll(f.get(), packed.data(), packed.size())) return std::nullopt;
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(pixels);
  if (!inflateRaw(packed, image.pixels.data(), rawBytes) ||
      checksum(h, name, image.pixels) != h.checksum) {
    return std::nullopt;
  }
  return image;
}

void DiskCache::store(std::string_view name, int pixelsPerUnit, const Image& image) const {
  const auto size = drawnSize(name, pixelsPerUnit);
  // Only a picture load() would take back is worth the disk.
  if (!size || size->first != image.width || size->second != image.height ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height ||
      size->first > kMaxSide || size->second > kMaxSide || image.pixels.size() > kMaxPixels) {
    return;
  }
  std::vector<unsigned char> packed;
  if (!deflateRaw(image.pixels.data(), image.pixels.size() * 4, packed)) return;
  const Fd folder(openVersion(true));
  if (!folder) return;
  Header h;
  std::memset(&h, 0, sizeof h);  // the padding too: the file holds no stray memory
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = static_cast<uint32_t>(image.width);
  h.height = static_cast<uint32_t>(image.height);
  h.density = static_cast<uint32_t>(pixelsPerUnit);
  h.nameLength = static_cast<uint32_t>(name.size());
  h.packedSize = static_cast<uint32_t>(packed.size());
  h.checksum = checksum(h, name, image.pixels);
  // Written beside its place under a name nobody could have planted a link at, made afresh
  // (never an existing file, never through a link), then renamed: a reader sees a whole file or
  // none, and a failure leaves nothing behind.
  const std::string leaf = fileName(name, pixelsPerUnit);
  std::string temp;
  Fd f;
  for (int attempt = 0; attempt < 4 && !f; ++attempt) {
    temp = tempName(leaf);
    if (temp.empty()) return;
    f = Fd(::openat(folder.get(), temp.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!f && errno != EEXIST) return;
  }
  if (!f) return;
  bool ok = writeAll(f.get(), &h, sizeof h) && writeAll(f.get(), name.data(), name.size()) &&
            writeAll(f.get(), packed.data(), packed.size());
  ok = f.close() && ok;
  if (!ok || ::renameat(folder.get(), temp.c_str(), folder.get(), leaf.c_str()) != 0) {
    ::unlinkat(folder.get(), temp.c_str(), 0);
  }
}

std::optional<Image> DiskCache::draw(std::string_view name, int pixelsPerUnit) const {
  if (auto cached = load(name, pixelsPerUnit)) return cached;
  auto drawn = drawTemplate(name, pixelsPerUnit);
  // An unknown name or a density out of range gives nullopt and is not stored.
  if (drawn) store(name, pixelsPerUnit, *drawn);
  return drawn;
}

}  // namespace gd::art
