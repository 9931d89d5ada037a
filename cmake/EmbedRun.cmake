# Writes OUT: a table of {path, bytes} for every file under ROOT plus "fonts/game.ttf", and the
# prebuilt table of each layout (platform/layout_prebuilt.h).
include(${CMAKE_CURRENT_LIST_DIR}/LayoutNodes.cmake)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
list(SORT files)
set(body "// Generated at build time from assets/. Do not edit.\n#include \"platform/assets.h\"\n#include \"platform/layout_prebuilt.h\"\nnamespace gd::embedded {\nusing K = PrebuiltNode;\n")
set(table "")
set(layouts "")
set(i 0)
macro(embed_one path name)
  if("${name}" MATCHES "\\.json$")
    # The layouts' indentation is half their bytes: a line break and the blanks after it go
    # (JSON strings cannot hold a raw line break, so no value changes).
    file(READ ${path} text)
    string(REGEX REPLACE "\r?\n[ \t]*" "" text "${text}")
    string(HEX "${text}" hex)
  else()
    file(READ ${path} hex HEX)
  endif()
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "static const unsigned char d${i}[] = {${bytes}0};\n")
  string(APPEND table "  {\"${name}\", d${i}, ${size}},\n")
  if("${name}" MATCHES "\\.json$")
    gd_layout_nodes(nodes n${i} "${text}")
    if(nodes)
      string(APPEND body "${nodes}")
      string(APPEND layouts "  {d${i}, ${size}, n${i}},\n")
    endif()
  endif()
  math(EXPR i "${i} + 1")
endmacro()
foreach(f ${files})
  embed_one(${ROOT}/${f} ${f})
endforeach()
if(FONT AND EXISTS ${FONT})
  embed_one(${FONT} "fonts/game.ttf")
endif()
string(APPEND body "static const AssetEntry entries[] = {\n${table}};\n")
if(layouts)
  # Known to the layout catalogue before main() runs.
  string(APPEND body "static const PrebuiltLayout layouts[] = {\n${layouts}};\n"
         "[[maybe_unused]] static const bool registered = registerPrebuiltLayouts(layouts);\n")
endif()
string(APPEND body [=[
}  // namespace gd::embedded

namespace gd {
std::optional<std::string_view> findAsset(std::string_view path) {
  for (const AssetEntry& e : embedded::entries) {
    if (path == e.path) return std::string_view(reinterpret_cast<const char*>(e.data), e.size);
  }
  return std::nullopt;
}

std::vector<std::string_view> listAssets(std::string_view prefix) {
  std::vector<std::string_view> out;
  for (const AssetEntry& e : embedded::entries) {
    std::string_view p = e.path;
    if (p.substr(0, prefix.size()) == prefix) out.push_back(p);
  }
  return out;
}
}  // namespace gd
]=])
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
