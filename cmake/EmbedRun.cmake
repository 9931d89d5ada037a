# Writes OUT: a table of {path, bytes} for every file under ROOT plus "fonts/game.ttf".
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
list(SORT files)
set(body "// Generated at build time from assets/. Do not edit.\n#include \"platform/assets.h\"\nnamespace gd::embedded {\n")
set(table "")
set(i 0)
macro(embed_one path name)
  if("${name}" MATCHES "\\.json$")
    # The layouts' indentation is half their bytes and the start parses them: a line break and
    # the blanks after it go (JSON strings cannot hold a raw line break, so no value changes).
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
  math(EXPR i "${i} + 1")
endmacro()
foreach(f ${files})
  embed_one(${ROOT}/${f} ${f})
endforeach()
if(FONT AND EXISTS ${FONT})
  embed_one(${FONT} "fonts/game.ttf")
endif()
string(APPEND body "static const AssetEntry entries[] = {\n${table}};\n")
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
