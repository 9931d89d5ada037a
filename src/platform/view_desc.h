#pragma once
// How a layout object describes a view, part by part. Each part (the view's own fields, its
// sprite, its label, its collider) reads its keys from its own table, in the table's order, and
// a key that no table knows is handed to `unknown` ("sprite.imgae") instead of being skipped in
// silence. The keys the engine handles itself (name, template, include, behaviours, children)
// are known too. A value of the wrong type keeps what the part had.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/view.h"

namespace gd {

using UnknownKey = std::function<void(const std::string& key)>;

void readSprite(const nlohmann::json& desc, Sprite& sprite, const UnknownKey& unknown);
void readLabel(const nlohmann::json& desc, Label& label, const UnknownKey& unknown);
// true (the sprite's size), [w, h], a number, or {"size", "enabled"}.
void readCollider(const nlohmann::json& desc, View& view, const UnknownKey& unknown);
void readView(const nlohmann::json& desc, View& view, const UnknownKey& unknown);

}  // namespace gd
