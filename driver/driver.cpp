#include "driver/driver.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/sandbox_commands.h"
#include "game/snapshot.h"
#include "platform/decimal.h"

namespace gd {
namespace {

using nlohmann::json;

// Answers are always valid JSON: bytes that are not UTF-8 (in a command or a stored value)
// come out as U+FFFD instead of stopping the driver.
std::string reply(const json& answer) {
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string fail(const std::string& why) {
  return reply(json{{"ok", false}, {"error", why}});
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The text after the first n words, as written (for values with spaces).
std::string rest(const std::string& line, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  return at + 1 <= line.size() ? line.substr(at + 1) : "";
}

std::optional<float> parseFloat(const std::string& s) {
  try {
    std::size_t used = 0;
    float v = std::stof(s, &used);
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

void Driver::frames(int n) {
  for (int i = 0; i < n && !session_.device().quitRequested(); ++i) session_.frame({});
}

std::string Driver::handle(const std::string& line) {
  const auto w = words(line);
  if (w.empty()) return fail("empty command");
  const std::string& cmd = w[0];
  Engine& engine = session_.engine();
  json ok{{"ok", true}};

  if (cmd == "scene" && w.size() == 2) {
    if (!engine.hasScene(w[1])) return fail("no scene " + w[1]);
    engine.loadScene(w[1]);
    frames(1);
    ok["scene"] = engine.sceneName();
    return reply(ok);
  }
  if ((cmd == "frames" || cmd == "wait") && w.size() == 2) {
    auto v = parseFloat(w[1]);
    if (!v || *v < 0 || *v > 1e6) return fail("bad count " + w[1]);
    frames(cmd == "frames" ? static_cast<int>(*v)
                           : static_cast<int>(std::ceil(*v / Engine::kFrameSeconds - 1e-6)));
    return reply(ok);
  }
  if ((cmd == "tap" || cmd == "cell") && w.size() == 3) {
    auto x = parseFloat(w[1]);
    auto y = parseFloat(w[2]);
    if (!x || !y) return fail("bad point");
    Vec3 at{*x, *y, 0};
    if (cmd == "cell") {
      auto centre = boardCellCentre(engine, static_cast<int>(*x), static_cast<int>(*y));
      if (!centre) return fail("no board cell " + w[1] + " " + w[2]);
      at = *centre;
    }
    session_.tap(at);
    return reply(ok);
  }
  if ((cmd == "press" || cmd == "control") && w.size() == 2) {
    ViewId id = engine.find(w[1]);
    if (!id) return fail("no view " + w[1]);
    if (cmd == "press") {
      session_.tap(engine.views().worldPosition(id));
    } else {
      if (!engine.views().activeInHierarchy(id)) return fail("view " + w[1] + " is not active");
      engine.click(id);
      frames(1);
    }
    return reply(ok);
  }
  if (cmd == "back" && w.size() == 1) {
    FrameInput in;
    in.back = true;
    session_.frame(in);
    return reply(ok);
  }
  if (cmd == "state" && w.size() == 1) {
    ok["scene"] = engine.sceneName();
    ok["frame"] = engine.frameCount();
    ok["time"] = engine.time();
    ok["timeScale"] = engine.timeScale;
    describeGame(engine, ok);
    ok["sounds"] =
        session_.recording() ? session_.recording()->drainStarted() : std::vector<std::string>{};
    ok["log"] = session_.log().drain();
    return reply(ok);
  }
  if (cmd == "views" && w.size() <= 2) {
    const std::string prefix = w.size() == 2 ? w[1] : "";
    json list = json::array();
    const ViewPool& views = engine.views();
    for (ViewId id : views.all()) {
      const View* v = views.get(id);
      if (v->name().compare(0, prefix.size(), prefix) != 0) continue;
      const Vec3 p = views.worldPosition(id);
      const Vec3 s = views.worldScale(id);
      const bool shown =
          (!v->sprite.image.empty() && v->sprite.shown) || (v->label.present && v->label.shown);
      list.push_back({{"name", v->name()},
                      {"tag", v->tag},
                      {"active", views.activeInHierarchy(id)},
                      {"shown", shown},
                      {"x", p.x},
                      {"y", p.y},
                      {"sx", s.x},
                      {"sy", s.y},
                      {"text", v->label.text},
                      {"template", v->templateName}});
    }
    ok["views"] = list;
    return reply(ok);
  }
  PrefStore& prefs = session_.prefs();
  if (cmd == "prefs" && w.size() == 1) {
    json all = json::object();
    for (const auto& [key, value] : prefs.entries()) {
      if (value.kind == PrefValue::Kind::Int) {
        all[key] = {{"kind", "int"}, {"value", value.i}};
      } else {
        all[key] = {{"kind", "str"}, {"value", value.s}};
      }
    }
    ok["prefs"] = all;
    return reply(ok);
  }
  if (cmd == "set" && w.size() >= 3 && (w[2] == "int" || w[2] == "str")) {
    if (w[2] == "int") {
      auto v = w.size() == 4 ? parseInt32(w[3]) : std::nullopt;
      if (!v) return fail("bad int value");
      prefs.SetInt(w[1], *v);
    } else {
      prefs.SetString(w[1], rest(line, 3));
    }
    prefs.commitFrame();
    return reply(ok);
  }
  if (cmd == "del" && w.size() == 2) {
    prefs.DeleteKey(w[1]);
    prefs.commitFrame();
    return reply(ok);
  }
  if (cmd == "sandbox") {
    const std::string problem = runSandboxCommand(engine, w);
    return problem.empty() ? reply(ok) : fail(problem);
  }
  if (cmd == "quit" && w.size() == 1) {
    session_.shutdown();
    finished_ = true;
    return reply(ok);
  }
  return fail("unknown command: " + line);
}

int Driver::run(std::istream& in, std::ostream& out) {
  for (std::string line; !finished_ && std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << handle(line) << '\n' << std::flush;
    if (session_.device().quitRequested()) break;
  }
  session_.shutdown();
  return 0;
}

}  // namespace gd
