#pragma once
// Drawn templates kept on disk between launches, so a second start decodes a file instead of
// drawing every picture again. One file per (template, pixels per unit) under
// $XDG_CACHE_HOME/glimmerdeep/art/VERSION/, VERSION being a hash of the art code and the build:
// a changed drawing routine never reads an old picture. A file that is short, of another
// template or size, or whose checksum does not match is ignored and drawn over, never trusted.

#include <filesystem>
#include <optional>
#include <string_view>

#include "art/art.h"

namespace gd::art {

class DiskCache {
 public:
  // A cache in `dir` (created on the first store); an empty path keeps nothing.
  explicit DiskCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // $XDG_CACHE_HOME/glimmerdeep/art/VERSION, or ~/.cache/...; empty without either.
  static std::filesystem::path defaultDir();

  std::optional<Image> load(std::string_view name, int pixelsPerUnit) const;
  // Best effort: a cache that cannot be written only costs the next launch its time.
  void store(std::string_view name, int pixelsPerUnit, const Image& image) const;

  // The template from the cache, else drawn (and stored).
  std::optional<Image> draw(std::string_view name, int pixelsPerUnit) const;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path file(std::string_view name, int pixelsPerUnit) const;
  std::filesystem::path dir_;
};

}  // namespace gd::art
