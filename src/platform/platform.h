#pragma once
// The services the engine hands to every behaviour, passed in by the front end (the window or
// the headless driver) rather than reached through globals.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace gd {

class PrefStore;
class AudioBackend;
class Log;
class Random;
class Device;

struct Platform {
  PrefStore* prefs = nullptr;
  AudioBackend* audio = nullptr;
  Log* log = nullptr;
  Random* random = nullptr;
  Device* device = nullptr;
  // Asset bytes by path under assets/ ("scenes/level1.json"); nothing when absent.
  std::function<std::optional<std::string_view>(std::string_view)> asset;
  // Every asset path that starts with a prefix.
  std::function<std::vector<std::string_view>(std::string_view)> listAssets;
};

}  // namespace gd
