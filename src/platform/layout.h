#pragma once
// The catalogue of layouts: scene files (assets/scenes/NAME.json, found by name without regard
// to letter case) and the visual templates (assets/templates.json) that views are made from.
//
// A template or a layout view is a JSON object:
//   {"name", "tag", "active", "pos":[x,y,z], "scale":[x,y,z] or s, "rotation",
//    "template": "j1_2"                                   (start from a template),
//    "sprite": {"image", "size":[w,h], "color":[r,g,b,a], "order", "shown"},
//    "label": {"text", "size", "color", "align":"left|center|right", "wrap", "order"},
//    "collider": true | [w,h] | {"size":[w,h], "enabled"},
//    "click": "Type.operation[:argument]", "toggle", "on", "persistent",
//    "behaviours": ["Type" | {"type", "params"}], "children": [ ... ]}
// {"include": "parts/x.json"} in a view list stands for the views of that file.
// A template key may hold "{set}", which stands for each art set (1 and 2).

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/platform.h"

namespace gd {

class LayoutCatalogue {
 public:
  // Reads the scene index and the templates through the platform's asset lookup.
  void load(const Platform& platform, Log& log);

  // The scene's own spelling of the name, or nothing when the build has no such scene.
  std::optional<std::string> sceneName(std::string_view anyCase) const;
  // The parsed layout of a scene; null when it is absent or does not parse (logged). Each file
  // is parsed once and kept: a new game rebuilds its scene from the parsed layout.
  const nlohmann::json* scene(std::string_view name, Log& log) const;
  // A layout file ("parts/x.json") as parsed, kept likewise: a null value when it is missing,
  // a discarded one when it does not parse.
  const nlohmann::json& part(const std::string& path) const;
  const nlohmann::json* templateDesc(std::string_view name) const;
  std::size_t templateCount() const { return templates_.size(); }

 private:
  const Platform* platform_ = nullptr;
  std::map<std::string, std::string, std::less<>> scenes_;  // lower-case name -> file stem
  std::map<std::string, nlohmann::json, std::less<>> templates_;
  mutable std::map<std::string, nlohmann::json, std::less<>> parsed_;  // by asset path
};

}  // namespace gd
