# The web build embeds the game's font cut down to the characters the game shows
# (web/font_subset.py, with Debian's python3-fonttools): most of the font's bytes are glyphs no
# text of the game uses, and every one of them is downloaded. Sets GD_FONT to the cut font, or
# leaves it the whole font when fontTools is missing (the page works, only larger).
find_program(GD_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(GD_FONT_PYTHON python3)
execute_process(COMMAND ${GD_FONT_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
  message(WARNING "python3-fonttools is missing (scripts/deps.sh --web installs it): the page "
                  "embeds the whole font")
  return()
endif()
file(GLOB_RECURSE GD_FONT_TEXTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h)
set(subset ${CMAKE_BINARY_DIR}/generated/game-font.ttf)
add_custom_command(
  OUTPUT ${subset}
  COMMAND ${GD_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/web/font_subset.py ${GD_FONT} ${subset}
          ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/app
  DEPENDS ${GD_FONT} ${GD_FONT_TEXTS} ${CMAKE_SOURCE_DIR}/web/font_subset.py
  COMMENT "Cutting the font down to the game's characters")
set(GD_FONT ${subset})
