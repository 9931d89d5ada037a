/*
 * Holds three maps: scene names and templates, which load rebuilds, and layout files, which part
 * parses on first request and keeps. A scene lookup goes from the name in any case to the file's
 * stem, then through part to the cached JSON. load has to run first, because part reads through
 * the Platform pointer it stores, so that Platform must outlive the catalogue's use.
 */
#include "platform/layout.h"

#include <algorithm>
#include <cctype>

#include "platform/layout_prebuilt.h"
#include "platform/log.h"

namespace gd {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string withSet(std::string s, std::string_view set) {
  // The search resumes where the replacement begins, so `set` must not itself contain "{set}" or
  // the loop would never end.
  for (std::size_t at = s.find("{set}"); at != std::string::npos; at = s.find("{set}", at)) {
    s.replace(at, 5, set);
  }
  return s;
}

// Replaces every "{set}" in the JSON's strings (keys too) with the art set number.
nlohmann::json expandSet(const nlohmann::json& j, std::string_view set) {
  if (j.is_string()) return withSet(j.get<std::string>(), set);
  if (j.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : j) out.push_back(expandSet(e, set));
    return out;
  }
  if (j.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = j.begin(); it != j.end(); ++it) {
      out[withSet(it.key(), set)] = expandSet(it.value(), set);
    }
    return out;
  }
  return j;
}

// A layout file's value: from its table when these are the embedded file's bytes (no text to
// parse at start), else parsed; a discarded value when the text does not parse.
nlohmann::json readLayout(std::string_view text) {
  if (const PrebuiltLayout* prebuilt = prebuiltLayoutOf(text)) return toJson(*prebuilt);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace

void LayoutCatalogue::load(const Platform& platform, Log& log) {
  platform_ = &platform;
  scenes_.clear();
  templates_.clear();
  if (platform.listAssets) {
    for (std::string_view path : platform.listAssets("scenes/")) {
      // The 12 is "scenes/" (7) plus ".json" (5): "scenes/Main.json" has 16 characters, so the
      // stem is the 4 from index 7, "Main". A path with no stem is skipped.
      if (path.size() <= 12 || path.substr(path.size() - 5) != ".json") continue;
      std::string stem(path.substr(7, path.size() - 12));
      scenes_[lower(stem)] = stem;
    }
  }
  auto text = platform.asset ? platform.asset("templates.json") : std::nullopt;
  if (!text) {
    log.warn("templates.json is missing: views made from templates will be blank");
    return;
  }
  auto doc = readLayout(*text);
  // A discarded value is not an object either, so this catches both text that fails to parse and
  // valid JSON of another kind.
  if (!doc.is_object()) {
    log.error("templates.json does not parse: views made from templates will be blank");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key().find("{set}") == std::string::npos) {
      templates_[it.key()] = std::move(it.value());
      continue;
    }
    // "j{set}_2" becomes "j1_2" and "j2_2". Keys come in sorted order and digits sort before "{",
    // so an expanded template replaces a plain one already stored under the same name.
    for (std::string_view set : {"1", "2"}) {
      templates_[withSet(it.key(), set)] = expandSet(it.value(), set);
    }
  }
}

std::optional<std::string> LayoutCatalogue::sceneName(std::string_view anyCase) const {
  auto it = scenes_.find(lower(anyCase));
  if (it == scenes_.end()) return std::nullopt;
  return it->second;
}

const nlohmann::json& LayoutCatalogue::part(const std::string& path) const {
  if (auto it = parsed_.find(path); it != parsed_.end()) return it->second;
  auto text = platform_ && platform_->asset ? platform_->asset(path) : std::nullopt;
  nlohmann::json doc = text ? readLayout(*text) : nlohmann::json();
  // A missing file is cached as null too, so it is not asked for again. Map entries do not move on
  // insertion, so references handed out earlier stay valid.
  return parsed_.emplace(path, std::move(doc)).first->second;
}

const nlohmann::json* LayoutCatalogue::scene(std::string_view name, Log& log) const {
  auto stem = sceneName(name);
  if (!stem) return nullptr;
  const nlohmann::json& doc = part("scenes/" + *stem + ".json");
  // A discarded value is not null, so text that fails to parse passes this test and is logged
  // below.
  if (doc.is_null()) return nullptr;
  if (!doc.is_object()) {
    log.error("scene " + *stem + " does not parse");
    return nullptr;
  }
  return &doc;
}

const nlohmann::json* LayoutCatalogue::templateDesc(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace gd
