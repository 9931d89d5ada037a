# gd_embed_assets(TARGET ROOT dir FONT file): compiles every file under ROOT, and the font,
# into a library that serves them by relative path (see platform/assets.h).
function(gd_embed_assets target)
  cmake_parse_arguments(E "" "ROOT;FONT" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${E_ROOT}/*)
  set(out ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DROOT=${E_ROOT} -DFONT=${E_FONT} -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedRun.cmake
    DEPENDS ${files} ${E_FONT} ${CMAKE_SOURCE_DIR}/cmake/EmbedRun.cmake
            ${CMAKE_SOURCE_DIR}/cmake/LayoutNodes.cmake
    COMMENT "Embedding assets")
  add_library(${target} STATIC ${out})
  target_link_libraries(${target} PUBLIC gd_platform)
endfunction()
