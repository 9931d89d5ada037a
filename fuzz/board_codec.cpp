// Fuzz target: the saved board text "jewMap". Whatever the text, decoding must not fail, a
// rejected text must give an empty grid, and an accepted one must survive a save and a load.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rules/board_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gd::DecodedBoard board = gd::decodeBoard(text);
  if (board.status != gd::BoardTextStatus::Ok) {
    if (board.grid != gd::Grid{}) std::abort();
    return 0;
  }
  const gd::DecodedBoard again = gd::decodeBoard(gd::encodeBoard(board.grid));
  if (again.status != gd::BoardTextStatus::Ok || again.grid != board.grid) std::abort();
  return 0;
}
