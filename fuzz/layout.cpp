// Fuzz target: the scene layout loader. The input is at once the template catalogue, a scene
// file and a view to build, so the catalogue, the scene switch, Engine::build and every
// behaviour's configure and start see arbitrary JSON. Other asset paths (included parts) are
// the game's own.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/bindings.h"
#include "game/session.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  gd::Log log;
  log.setEcho(false);
  gd::PrefStore prefs(log);
  gd::RecordingAudio audio;
  gd::Random random(1);
  gd::Device device(log);

  gd::Platform platform;
  platform.prefs = &prefs;
  platform.audio = &audio;
  platform.log = &log;
  platform.random = &random;
  platform.device = &device;
  platform.asset = [&text](std::string_view path) -> std::optional<std::string_view> {
    if (path == "templates.json" || path == "scenes/fuzz.json") return std::string_view(text);
    return gd::findAsset(path);
  };
  platform.listAssets = [](std::string_view) {
    return std::vector<std::string_view>{"scenes/fuzz.json"};
  };
  {
    gd::Engine engine(platform);
    gd::GameBindings bindings(prefs, engine);
    gd::registerGame(engine);
    const nlohmann::json desc = nlohmann::json::parse(text, nullptr, false);
    if (desc.is_object()) engine.build(desc, {});
    engine.loadScene("fuzz");
    for (int i = 0; i < 3; ++i) engine.frame({});
  }
  return 0;
}
