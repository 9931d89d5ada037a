// Fuzz target: the headless driver's command parser. Each line of the input is one command to a
// game over a memory store; every answer must be one line of JSON with "ok". Counts of frames
// and seconds are capped so that a single input cannot ask for hours of play.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/driver.h"
#include "game/session.h"

namespace {

bool asksForLongPlay(const std::string& line) {
  std::istringstream in(line);
  std::string cmd, count;
  in >> cmd >> count;
  if (cmd != "frames" && cmd != "wait") return false;
  char* end = nullptr;
  const double n = std::strtod(count.c_str(), &end);
  return !(n <= (cmd == "wait" ? 2 : 120));
}

gd::GameSession& session() {
  static gd::GameSession* s = [] {
    gd::SessionOptions options;
    options.prefsPath = "";
    options.seed = 1;
    options.scene = "level1";
    options.echoLog = false;
    return new gd::GameSession(std::move(options));
  }();
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gd::Driver driver(session());
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line);) {
    if (asksForLongPlay(line) || line == "quit") continue;
    const std::string answer = driver.handle(line);
    const nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
    if (answer.find('\n') != std::string::npos || !j.is_object() || !j.contains("ok") ||
        !j["ok"].is_boolean()) {
      std::abort();
    }
  }
  return 0;
}
