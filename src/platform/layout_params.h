#pragma once
// LayoutParams: a behaviour's parameters as its layout writes them, read by name. A key that the
// behaviour never asks for is a misspelt or stray one ("testmod" for "testmode"): the engine
// names it in the log once, as it does an unknown view key, instead of ignoring it in silence.

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gd {

class LayoutParams {
 public:
  using const_iterator = nlohmann::json::const_iterator;

  explicit LayoutParams(const nlohmann::json& params) : json_(params) {}

  bool is_object() const { return json_.is_object(); }
  // The parameter, or end(); asking for it makes it a known key, present or not.
  const_iterator find(std::string_view key) const {
    read_.emplace(key);
    return json_.find(key);
  }
  const_iterator end() const { return json_.end(); }
  // The parameter, or `def` when it is absent (a value of another type throws, as json does).
  template <class T>
  T value(std::string_view key, const T& def) const {
    read_.emplace(key);
    return json_.value(key, def);
  }
  std::string value(std::string_view key, const char* def) const {
    return value(key, std::string(def));
  }

  // The keys of the layout's parameters that no read asked for, in key order.
  std::vector<std::string> unread() const {
    std::vector<std::string> out;
    if (!json_.is_object()) return out;
    for (const auto& item : json_.items()) {
      if (!read_.contains(item.key())) out.push_back(item.key());
    }
    return out;
  }

 private:
  const nlohmann::json& json_;
  mutable std::set<std::string, std::less<>> read_;
};

}  // namespace gd
