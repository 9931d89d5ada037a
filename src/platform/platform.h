#pragma once
// The services the engine hands to every behaviour, passed in by the front end (the window or
// the headless driver) rather than reached through globals.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gd {

class PrefStore;
class AudioBackend;
class Log;
class Random;
class Device;
class PadDevice;
class Announcer;
class SaveFolder;

struct Platform {
  PrefStore* prefs = nullptr;
  AudioBackend* audio = nullptr;
  Log* log = nullptr;
  Random* random = nullptr;
  Device* device = nullptr;
  PadDevice* pad = nullptr;          // the game pad cover and the rear touch pad
  Announcer* announcer = nullptr;    // the screen reader's channel; none: nothing is said
  SaveFolder* saveFolder = nullptr;  // where save files are exported to and imported from
  // Asset bytes by path under assets/ ("scenes/level1.json"); nothing when absent.
  std::function<std::optional<std::string_view>(std::string_view)> asset;
  // Every asset path that starts with a prefix.
  std::function<std::vector<std::string_view>(std::string_view)> listAssets;
};

// Asset files held in memory (tests, benchmarks): path -> bytes.
using AssetFiles = std::map<std::string, std::string, std::less<>>;

// Points the platform's asset look-ups at `files`, which must outlive the platform's use.
inline void serveAssets(Platform& platform, const AssetFiles& files) {
  platform.asset = [&files](std::string_view path) -> std::optional<std::string_view> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return std::string_view(it->second);
  };
  platform.listAssets = [&files](std::string_view prefix) {
    std::vector<std::string_view> out;
    for (const auto& entry : files) {
      if (entry.first.starts_with(prefix)) out.push_back(entry.first);
    }
    return out;
  };
}

}  // namespace gd
