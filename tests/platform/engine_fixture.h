#pragma once
// An engine over assets held in memory, for tests of the engine itself.

#include <map>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"

namespace gd::testing {

struct EngineFixture {
  std::map<std::string, std::string, std::less<>> files;
  Log log;
  PrefStore prefs{log};
  Random random{7};
  std::unique_ptr<Engine> engine;

  EngineFixture() { log.setEcho(false); }

  Engine& start() {
    Platform p;
    p.log = &log;
    p.prefs = &prefs;
    p.random = &random;
    p.asset = [this](std::string_view path) -> std::optional<std::string_view> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return std::string_view(it->second);
    };
    p.listAssets = [this](std::string_view prefix) {
      std::vector<std::string_view> out;
      for (const auto& [path, text] : files) {
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
      }
      return out;
    };
    engine = std::make_unique<Engine>(std::move(p));
    return *engine;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame({});
  }
  bool logged(const std::string& part) const {
    for (const auto& line : log.pending()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace gd::testing
