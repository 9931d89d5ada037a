/*
 * Turns a JSON description into the fields of a View, with nested sprite, label and collider
 * parts. Each part has a constant table that pairs a key with a small reader, and readPart drives
 * a table over one JSON object. Reading is lenient: a value of the wrong kind leaves its field as
 * it was, so the defaults or an earlier reading show through. Keys missing from a table go to the
 * caller's callback, if there is one, and nested ones carry a prefix with the part's name.
 */
#include "platform/view_desc.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gd {
namespace {

using nlohmann::json;

void readNumber(const json& j, float& out) {
  if (j.is_number()) out = j.get<float>();
}

void readInt(const json& j, int& out) {
  // Goes through float, so a fraction is accepted and cut toward zero: 2.9 gives 2 and -2.9 gives
  // -2.
  if (j.is_number()) out = static_cast<int>(j.get<float>());
}

void readFlag(const json& j, bool& out) {
  if (j.is_boolean()) out = j.get<bool>();
}

void readText(const json& j, std::string& out) {
  if (j.is_string()) out = j.get<std::string>();
}

// [x, y] or [x, y, z]; a single number s gives (s, s, s) when allowed.
void readVec3(const json& j, Vec3& out, bool uniform = false) {
  if (uniform && j.is_number()) {
    const float s = j.get<float>();
    out = {s, s, s};
    return;
  }
  // A lone number without `uniform` also ends here and changes nothing. With [x, y] the old z
  // stays, so a scale of [2, 3] over the default gives (2, 3, 1).
  if (!j.is_array() || j.size() < 2) return;
  readNumber(j[0], out.x);
  readNumber(j[1], out.y);
  if (j.size() > 2) readNumber(j[2], out.z);
}

void readColor(const json& j, Color& out) {
  // Three numbers set the colour and keep the alpha already in `out`; fewer than three change
  // nothing.
  if (!j.is_array() || j.size() < 3) return;
  readNumber(j[0], out.r);
  readNumber(j[1], out.g);
  readNumber(j[2], out.b);
  if (j.size() > 3) readNumber(j[3], out.a);
}

// A number for both, or [w, h].
void readSize(const json& j, float& w, float& h) {
  if (j.is_number()) {
    w = h = j.get<float>();
  } else if (j.is_array() && j.size() >= 2) {
    readNumber(j[0], w);
    readNumber(j[1], h);
  }
}

template <class Part>
struct Key {
  std::string_view name;
  // A plain function pointer: the lambdas in the tables capture nothing and convert to it, which
  // lets the tables be constexpr.
  void (*read)(const json& value, Part& part, const UnknownKey& unknown);
};

// Reads the keys of `desc` that `keys` names, in the table's order (a collider made from the
// sprite's size needs the sprite first), then reports every key the table does not name.
// One walk over the description's few keys instead of a map look-up per table entry: views
// are read from templates at every instantiation.
template <class Part, std::size_t N>
void readPart(const json& desc, Part& part, const Key<Part> (&keys)[N], const UnknownKey& unknown) {
  if (!desc.is_object()) return;
  // One slot per table entry, pointing into `desc`; nullptr means the key is absent. A key whose
  // value is JSON null still fills its slot, so its reader runs and must cope with null.
  const json* values[N] = {};
  bool anyUnknown = false;
  for (const auto& entry : desc.items()) {
    const auto key = std::find_if(std::begin(keys), std::end(keys),
                                  [&](const Key<Part>& k) { return k.name == entry.key(); });
    if (key == std::end(keys)) {
      anyUnknown = true;
    } else {
      values[key - std::begin(keys)] = &entry.value();
    }
  }
  // Runs in table order, whatever order the description lists its keys in, so moving a table entry
  // can change the result.
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i]) keys[i].read(*values[i], part, unknown);
  }
  // The second walk is only paid for when there is a stray key and someone to tell.
  if (!unknown || !anyUnknown) return;
  for (const auto& entry : desc.items()) {
    const bool known = std::any_of(std::begin(keys), std::end(keys),
                                   [&](const Key<Part>& key) { return key.name == entry.key(); });
    if (!known) unknown(entry.key());
  }
}

// The nested parts report their keys under their own name ("label.txt").
UnknownKey under(std::string_view part, const UnknownKey& unknown) {
  // An empty callback must stay empty: a wrapper around it would count as set, and readPart would
  // then call through to nothing.
  if (!unknown) return {};
  // Holds its own copies of the prefix and the callback, so it doesn't depend on the lifetime of
  // the arguments.
  return [prefix = std::string(part) + ".", unknown](const std::string& key) {
    unknown(prefix + key);
  };
}

constexpr Key<Sprite> kSpriteKeys[] = {
    {"image", [](const json& j, Sprite& s, const UnknownKey&) { readText(j, s.image); }},
    {"size", [](const json& j, Sprite& s, const UnknownKey&) { readSize(j, s.width, s.height); }},
    {"color", [](const json& j, Sprite& s, const UnknownKey&) { readColor(j, s.color); }},
    {"order", [](const json& j, Sprite& s, const UnknownKey&) { readInt(j, s.order); }},
    {"shown", [](const json& j, Sprite& s, const UnknownKey&) { readFlag(j, s.shown); }},
};

// An unrecognised name, like a value that is no string, keeps the current alignment.
void readAlign(const json& j, Label::Align& align) {
  if (!j.is_string()) return;
  const std::string& name = j.get_ref<const std::string&>();
  if (name == "left") align = Label::Align::Left;
  if (name == "right") align = Label::Align::Right;
  if (name == "center") align = Label::Align::Center;
}

constexpr Key<Label> kLabelKeys[] = {
    {"text", [](const json& j, Label& l, const UnknownKey&) { readText(j, l.text); }},
    {"size", [](const json& j, Label& l, const UnknownKey&) { readNumber(j, l.size); }},
    {"wrap", [](const json& j, Label& l, const UnknownKey&) { readNumber(j, l.wrap); }},
    {"color", [](const json& j, Label& l, const UnknownKey&) { readColor(j, l.color); }},
    {"outline", [](const json& j, Label& l, const UnknownKey&) { readColor(j, l.outline); }},
    {"order", [](const json& j, Label& l, const UnknownKey&) { readInt(j, l.order); }},
    {"shown", [](const json& j, Label& l, const UnknownKey&) { readFlag(j, l.shown); }},
    {"align", [](const json& j, Label& l, const UnknownKey&) { readAlign(j, l.align); }},
};

constexpr Key<Collider> kColliderKeys[] = {
    {"size", [](const json& j, Collider& c, const UnknownKey&) { readSize(j, c.width, c.height); }},
    {"enabled", [](const json& j, Collider& c, const UnknownKey&) { readFlag(j, c.enabled); }},
};

// Keeps a key known without reading it, so readPart doesn't report it as a stray.
void ignore(const json&, View&, const UnknownKey&) {}

// "sprite" must stay ahead of "collider", because readCollider may copy the sprite's size.
constexpr Key<View> kViewKeys[] = {
    // Handled by the engine around this reader.
    {"name", ignore},
    {"template", ignore},
    {"include", ignore},
    {"behaviours", ignore},
    {"children", ignore},
    {"tag", [](const json& j, View& v, const UnknownKey&) { readText(j, v.tag); }},
    {"active", [](const json& j, View& v, const UnknownKey&) { readFlag(j, v.active); }},
    {"persistent", [](const json& j, View& v, const UnknownKey&) { readFlag(j, v.persistent); }},
    {"pos", [](const json& j, View& v, const UnknownKey&) { readVec3(j, v.position); }},
    {"scale", [](const json& j, View& v, const UnknownKey&) { readVec3(j, v.scale, true); }},
    {"rotation", [](const json& j, View& v, const UnknownKey&) { readNumber(j, v.rotation); }},
    {"sprite",
     [](const json& j, View& v, const UnknownKey& unknown) {
       readSprite(j, v.sprite, under("sprite", unknown));
     }},
    {"label",
     [](const json& j, View& v, const UnknownKey& unknown) {
       // Checked before `present` is set, so "label": null or a bare string doesn't give the view
       // a label; nor does it remove one it already has.
       if (!j.is_object()) return;
       v.label.present = true;
       readLabel(j, v.label, under("label", unknown));
     }},
    {"collider", [](const json& j, View& v,
                    const UnknownKey& unknown) { readCollider(j, v, under("collider", unknown)); }},
    {"click", [](const json& j, View& v, const UnknownKey&) { readText(j, v.click); }},
    {"toggle", [](const json& j, View& v, const UnknownKey&) { readFlag(j, v.toggle); }},
    {"on", [](const json& j, View& v, const UnknownKey&) { readFlag(j, v.on); }},
};

}  // namespace

void readSprite(const json& desc, Sprite& sprite, const UnknownKey& unknown) {
  readPart(desc, sprite, kSpriteKeys, unknown);
}

void readLabel(const json& desc, Label& label, const UnknownKey& unknown) {
  readPart(desc, label, kLabelKeys, unknown);
}

void readCollider(const json& desc, View& view, const UnknownKey& unknown) {
  // Null leaves the collider exactly as it was, present or not.
  if (desc.is_null()) return;
  Collider& collider = view.collider;
  collider.present = true;
  // With true, the box takes the sprite's size as it stands now: a 2 by 1 sprite gives a 2 by 1
  // box. It is a copy, so later changes to the sprite don't reach it. With false, the collider is
  // marked absent.
  if (desc.is_boolean()) {
    collider.present = desc.get<bool>();
    collider.width = view.sprite.width;
    collider.height = view.sprite.height;
  } else if (desc.is_object()) {
    // An object without "size" keeps the earlier width and height, which are 0 on a fresh view;
    // the sprite's size is not used here.
    readPart(desc, collider, kColliderKeys, unknown);
  } else {
    // A number gives a square box and [w, h] a rectangle: 2 becomes 2 by 2.
    readSize(desc, collider.width, collider.height);
  }
}

// Doesn't reset the view first, so a description read over a filled view leaves alone the fields
// whose keys it lacks.
void readView(const json& desc, View& view, const UnknownKey& unknown) {
  readPart(desc, view, kViewKeys, unknown);
}

}  // namespace gd
