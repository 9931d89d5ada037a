# The WebAssembly game and what the page needs from the build (included from app/ under
# emscripten). The page itself is put together by web/assemble.cmake.
set(GD_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set_target_properties(glimmerdeep PROPERTIES SUFFIX ".js")
target_link_options(glimmerdeep PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_gd_page_back,_gd_page_save_failed,_gd_page_save_works,_gd_page_query,_gd_page_uploaded
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency
  # A file, so that no generator mangles the '$' of JavaScript library names.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${GD_WEB_DIR}/library_funcs.json"
  "SHELL:--pre-js ${GD_WEB_DIR}/page.js"
  "SHELL:--js-library ${GD_WEB_DIR}/library_page.js")
set_property(TARGET glimmerdeep APPEND PROPERTY LINK_DEPENDS
  ${GD_WEB_DIR}/page.js ${GD_WEB_DIR}/library_page.js ${GD_WEB_DIR}/library_funcs.json)

# The bare page (web/bare_page.cpp) the browser test measures the game's first picture against:
# the same SDL library and renderer, and the same canvas density, with nothing of the game.
add_executable(gd_bare_page ${GD_WEB_DIR}/bare_page.cpp)
set_target_properties(gd_bare_page PROPERTIES OUTPUT_NAME bare SUFFIX ".js")
target_link_libraries(gd_bare_page PRIVATE SDL2::SDL2)
target_link_options(gd_bare_page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  "SHELL:--js-library ${GD_WEB_DIR}/library_page.js")

# The page's icons, drawn from the art set by the icon maker run under node (without its fetch,
# which this emscripten would take for a browser's).
add_executable(gd_make_icon ${CMAKE_SOURCE_DIR}/app/desktop/make_icon.cpp)
target_link_libraries(gd_make_icon PRIVATE gd_art)
target_link_options(gd_make_icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
set(GD_WEB_ICONS ${CMAKE_BINARY_DIR}/web-icons)
add_custom_command(
  OUTPUT ${GD_WEB_ICONS}/icon-192.png ${GD_WEB_ICONS}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GD_WEB_ICONS}
  COMMAND node --no-experimental-fetch $<TARGET_FILE:gd_make_icon> --maskable ${GD_WEB_ICONS} 192 512
  DEPENDS gd_make_icon
  COMMENT "Drawing the page's icons")
add_custom_target(gd_web_icons DEPENDS ${GD_WEB_ICONS}/icon-192.png ${GD_WEB_ICONS}/icon-512.png)
