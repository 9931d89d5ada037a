#pragma once
// Layouts compiled into the program: the build turns each embedded layout file into a flat table
// of its values (cmake/LayoutNodes.cmake), so the game's own layouts become JSON values at start
// without their text being parsed. Each value is followed by its members or elements, in order;
// a member carries its key.
//
// The tables are known by the bytes of the embedded file they were made from: a layout served
// from anywhere else (a test's own text) has no table and is parsed as before.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gd {

struct PrebuiltNode {
  enum Kind : uint8_t { Null, False, True, Unsigned, Integer, Real, String, Array, Object };
  Kind kind;
  uint32_t count;   // members or elements that follow (Array, Object)
  const char* key;  // its key, as a member of an object; else null
  union {
    const char* text;  // String
    int64_t whole;     // Unsigned, Integer
    double real;       // Real
  };
};

struct PrebuiltLayout {
  const unsigned char* bytes;  // the embedded file the table was made from
  std::size_t size;
  const PrebuiltNode* nodes;
};

// Called once by the table of embedded assets as the program starts.
bool registerPrebuiltLayouts(std::span<const PrebuiltLayout> layouts);
// The table made from exactly these bytes (the same memory, not an equal copy), or null.
const PrebuiltLayout* prebuiltLayoutOf(std::string_view text);
// The value the table holds: the same as parsing the file it was made from.
nlohmann::json toJson(const PrebuiltLayout& layout);

}  // namespace gd
