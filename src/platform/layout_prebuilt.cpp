/*
 * Finds the node table that belongs to an embedded text and rebuilds its JSON by one recursive
 * pass over the flat nodes. Registration keeps only a span, so the tables must outlive every
 * lookup.
 */
#include "platform/layout_prebuilt.h"

namespace gd {
namespace {

std::span<const PrebuiltLayout>& registered() {
  // Constructed on first use, so registration works during static initialisation; until then the
  // span is empty and lookups return null.
  static std::span<const PrebuiltLayout> layouts;
  return layouts;
}

// The value at `at` and everything inside it; `at` moves past them.
nlohmann::json value(const PrebuiltNode*& at) {
  // For an Object of 2 holding an Array of 1 and then a String, the Array's call consumes itself
  // and its element, leaving `at` on the String.
  const PrebuiltNode& node = *at++;
  switch (node.kind) {
    case PrebuiltNode::Null:
      return nullptr;
    case PrebuiltNode::False:
      return false;
    case PrebuiltNode::True:
      return true;
    case PrebuiltNode::Unsigned:
      return static_cast<uint64_t>(node.whole);
    case PrebuiltNode::Integer:
      return node.whole;
    case PrebuiltNode::Real:
      return node.real;
    case PrebuiltNode::String:
      return node.text;
    case PrebuiltNode::Array: {
      nlohmann::json out = nlohmann::json::array();
      out.get_ref<nlohmann::json::array_t&>().reserve(node.count);
      for (uint32_t i = 0; i < node.count; ++i) out.push_back(value(at));
      return out;
    }
    case PrebuiltNode::Object: {
      nlohmann::json out = nlohmann::json::object();
      for (uint32_t i = 0; i < node.count; ++i) {
        // Read before the recursive call, which moves `at` past this member.
        const char* key = at->key;
        out[key] = value(at);
      }
      return out;
    }
  }
  return nullptr;
}

}  // namespace

bool registerPrebuiltLayouts(std::span<const PrebuiltLayout> layouts) {
  registered() = layouts;
  return true;
}

const PrebuiltLayout* prebuiltLayoutOf(std::string_view text) {
  for (const PrebuiltLayout& layout : registered()) {
    if (reinterpret_cast<const char*>(layout.bytes) == text.data() && layout.size == text.size()) {
      return &layout;
    }
  }
  return nullptr;
}

nlohmann::json toJson(const PrebuiltLayout& layout) {
  const PrebuiltNode* at = layout.nodes;
  return value(at);
}

}  // namespace gd
