/*
 * Keeps an engine together with the log, preferences, random source and assets it runs on. A test
 * may fill the asset map, then calls start, which hands the engine pointers to these members;
 * before that the engine is null and frames must not be run.
 */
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
  AssetFiles files;
  Log log;
  PrefStore prefs{log};
  Random random{7};
  // Declared last so that it is destroyed first, while the log, preferences and random source it
  // points to still exist.
  std::unique_ptr<Engine> engine;

  EngineFixture() { log.setEcho(false); }

  Engine& start() {
    Platform p;
    p.log = &log;
    p.prefs = &prefs;
    p.random = &random;
    serveAssets(p, files);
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
