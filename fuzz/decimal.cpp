// Fuzz target: stored decimal values. The input's first line is parsed as a 64-bit and a 32-bit
// value; then every line becomes the stored text of one of the profile's counters, and the
// profile loads them and counts a turn on top, as the game scene does with a damaged save.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"

namespace {

constexpr const char* kKeys[] = {"score",
                                 "coin",
                                 "bestScore",
                                 "gameStep",
                                 "itemUsed",
                                 "nj1",
                                 "nj2",
                                 "nj3",
                                 "nj4",
                                 "nj5",
                                 "nj6",
                                 "nj7",
                                 "nj8",
                                 "nj9",
                                 "nj10",
                                 "nj200",
                                 "nj201",
                                 "nj202",
                                 "monsterkilled_1001_2"};

void checkParse(std::string_view text) {
  const auto v64 = gd::parseInt64(text);
  const auto v32 = gd::parseInt32(text);
  if (v64 && gd::parseInt64(gd::decimal(*v64)) != v64) std::abort();
  if (v32 && (!v64 || *v64 != *v32)) std::abort();
  if (!v32 && v64 && *v64 >= INT32_MIN && *v64 <= INT32_MAX) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  checkParse(line);

  gd::Log log;
  log.setEcho(false);
  gd::PrefStore store(log);
  in.clear();
  in.seekg(0);
  for (const char* key : kKeys) {
    if (!std::getline(in, line)) break;
    store.SetString(key, line);
  }
  gd::GameData profile(&store);
  profile.loadAtStartup();
  profile.resetData();
  profile.loadForGameScene();
  profile.addJewNo(3);
  profile.addJewNo(200);
  profile.addStep();
  profile.addItemUse();
  profile.addKill(1001, 1);
  return 0;
}
