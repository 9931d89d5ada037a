/*
 * Keeps drawn templates as files, one for each name and density, so that a later run can read a
 * picture instead of drawing it. draw tries load first and falls back to drawTemplate, then hands
 * the result to store. A file that is absent, damaged or meant for another picture counts as a
 * miss, and a failed write is dropped silently, so disk trouble costs time but not the picture. An
 * empty dir_ turns both reading and writing off.
 */
#include "art/disk_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "art_version.h"

namespace gd::art {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'G', 'D', 'A', 'R', 'T', '2', '\r', '\n'};
constexpr int kMaxSide = 1 << 14;

// Written and read as raw memory, so the field order, sizes and byte order are the file format.
// The fields fill 32 bytes without padding.
struct Header {
  char magic[8];
  uint32_t width, height, density, nameLength;
  uint64_t checksum;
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
// a fraction of a millisecond. Each step is invertible, so any one damaged word shows.
uint64_t checksum(const std::vector<uint32_t>& pixels) {
  // Different starting values keep equal words in different lanes from giving equal sums.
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
  for (; i < pixels.size(); ++i) mix(h, pixels[i]);
  for (uint64_t lane : lanes) mix(h, lane);
  return h;
}

}  // namespace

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

// Name and density are hashed as one run of text, so "comic_1" at 64 and "comic_16" at 4 share a
// file. load therefore compares both with the header, and the two pictures merely replace each
// other.
fs::path DiskCache::file(std::string_view name, int pixelsPerUnit) const {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(fnv(std::to_string(pixelsPerUnit), fnv(name))));
  return dir_ / (std::string(hex) + ".px");
}

std::optional<Image> DiskCache::load(std::string_view name, int pixelsPerUnit) const {
  if (dir_.empty()) return std::nullopt;
  FILE* f = std::fopen(file(name, pixelsPerUnit).c_str(), "rb");
  if (!f) return std::nullopt;
  std::optional<Image> out;
  Header h{};
  std::string stored(name.size(), '\0');
  // The order matters: the sides are limited to 16384 before they size the pixel buffer, and the
  // name's length is checked before its bytes are read and compared.
  if (std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
      h.width > 0 && h.height > 0 && h.width <= kMaxSide && h.height <= kMaxSide &&
      h.density == static_cast<uint32_t>(pixelsPerUnit) && h.nameLength == name.size() &&
      std::fread(stored.data(), 1, stored.size(), f) == stored.size() && stored == name) {
    Image image;
    image.width = static_cast<int>(h.width);
    image.height = static_cast<int>(h.height);
    image.pixels.resize(static_cast<size_t>(h.width) * h.height);
    // A file that is too short fails the read, and one with bytes left over fails the end check.
    const bool whole =
        std::fread(image.pixels.data(), 4, image.pixels.size(), f) == image.pixels.size() &&
        std::fgetc(f) == EOF;
    if (whole && checksum(image.pixels) == h.checksum) out = std::move(image);
  }
  std::fclose(f);
  return out;
}

void DiskCache::store(std::string_view name, int pixelsPerUnit, const Image& image) const {
  if (dir_.empty() || image.pixels.empty()) return;
  std::error_code ec;
  // The clean-up below runs only when this version's directory has just been made, not on each
  // store.
  if (!fs::is_directory(dir_, ec)) {
    fs::create_directories(dir_, ec);
    if (ec) return;
    // Pictures of other versions of the art code will never be read again.
    for (const auto& old : fs::directory_iterator(dir_.parent_path(), ec)) {
      if (old.path() != dir_) fs::remove_all(old.path(), ec);
    }
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = static_cast<uint32_t>(image.width);
  h.height = static_cast<uint32_t>(image.height);
  h.density = static_cast<uint32_t>(pixelsPerUnit);
  h.nameLength = static_cast<uint32_t>(name.size());
  h.checksum = checksum(image.pixels);
  // Written beside its place and renamed: a reader sees a whole file or none.
  const fs::path target = file(name, pixelsPerUnit);
  const fs::path temp = target.string() + "." + std::to_string(::getpid()) + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return;
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
            std::fwrite(name.data(), 1, name.size(), f) == name.size() &&
            std::fwrite(image.pixels.data(), 4, image.pixels.size(), f) == image.pixels.size();
  // fclose comes first so that it runs even after a failed write. It also flushes the buffer, so a
  // full disk may show only here.
  ok = std::fclose(f) == 0 && ok;
  if (ok) fs::rename(temp, target, ec);
  if (!ok || ec) fs::remove(temp, ec);
}

std::optional<Image> DiskCache::draw(std::string_view name, int pixelsPerUnit) const {
  if (auto cached = load(name, pixelsPerUnit)) return cached;
  auto drawn = drawTemplate(name, pixelsPerUnit);
  // An unknown name or a density out of range gives nullopt and is not stored.
  if (drawn) store(name, pixelsPerUnit, *drawn);
  return drawn;
}

}  // namespace gd::art
