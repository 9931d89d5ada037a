#pragma once
// Drawn templates kept on disk between launches, so a second start decodes a file instead of
// drawing every picture again. One file per (template, pixels per unit) under
// $XDG_CACHE_HOME/glimmerdeep/art/VERSION/, VERSION being a hash of the art code and the build:
// a changed drawing routine never reads an old picture. The pixels are deflated at zlib's
// fastest level (pictures of flat colour shrink to about a fifth; the web page keeps the same
// files in IndexedDB). A file is used only when its header gives exactly the size its template
// draws at that density, its name is the template's, its pixels inflate to exactly that many
// bytes and its checksum holds; any other file (an older layout among them) is ignored and drawn
// over, never trusted.
//
// The cache stays inside its own folders: it never follows a link out of them. A link where one
// of them or one of its files should be makes the cache unusable for the session (the game draws
// without it, and says so once); the clean-up of old versions removes what lies inside the real
// art folder and never goes through a link.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "art/art.h"

namespace gd::art {

class DiskCache {
 public:
  // Told once, in a line for the game's log, why the cache is not used.
  using Warn = std::function<void(std::string_view line)>;

  // A cache in `dir`, laid out as <cache home>/glimmerdeep/art/VERSION: those last three folders
  // are the game's own (made on the first store, never links), the ones above are the player's.
  // An empty path keeps nothing. Without `warn` the line goes to standard error.
  explicit DiskCache(std::filesystem::path dir, Warn warn = {});
  // $XDG_CACHE_HOME/glimmerdeep/art/VERSION, or ~/.cache/...; empty without either.
  static std::filesystem::path defaultDir();

  // Not for several threads at once: a cache found unusable turns itself off.
  std::optional<Image> load(std::string_view name, int pixelsPerUnit) const;
  // Best effort: a cache that cannot be written only costs the next launch its time.
  void store(std::string_view name, int pixelsPerUnit, const Image& image) const;

  // The template from the cache, else drawn (and stored).
  std::optional<Image> draw(std::string_view name, int pixelsPerUnit) const;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  // The version folder, reached from the cache home through real folders only (made when
  // `make`, clearing out other versions when it is new): a descriptor for the caller to close,
  // or -1. A cache found unusable on the way is turned off.
  int openVersion(bool make) const;
  void turnOff(const std::string& why) const;

  std::filesystem::path dir_;
  std::filesystem::path home_;  // the player's folder that holds glimmerdeep/
  std::string own_[3];          // glimmerdeep, art, VERSION
  Warn warn_;
  mutable bool off_ = false;
};

}  // namespace gd::art
