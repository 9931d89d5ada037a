/*
 * Converts a board to and from its text notation and answers whole-board questions by scanning the
 * cells. Reading splits a row at spaces, turns tokens into codes and gives up on the first bad
 * one; writing maps codes back. The letters live in both parseToken and formatCode, so a new
 * symbol must be added to both or boards stop surviving a round trip.
 */
#include "rules/grid.h"

#include <vector>

#include "platform/decimal.h"

namespace gd {

namespace {

std::optional<int32_t> parseToken(std::string_view token) {
  if (token == ".") return kEmpty;
  if (token == "W") return kWildcard;
  if (token == "B") return kBomb;
  if (token == "V") return kMover;
  if (token == "R1") return kRelic1;
  if (token == "R2") return kRelic2;
  if (token == "R3") return kRelic3;
  if (token == "M") return kMonster;
  return parseCode(token);
}

std::vector<std::string_view> splitSpaces(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const size_t end = text.find(' ', i);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    // Tokens are views into the caller's text and must not outlive it. Runs of spaces yield no
    // empty tokens, so "1  2" gives two.
    tokens.push_back(text.substr(i, stop - i));
    i = stop;
  }
  return tokens;
}

std::string formatCode(int32_t code) {
  switch (code) {
    case kEmpty:
      return ".";
    case kWildcard:
      return "W";
    case kBomb:
      return "B";
    case kMover:
      return "V";
    case kRelic1:
      return "R1";
    case kRelic2:
      return "R2";
    case kRelic3:
      return "R3";
    case kMonster:
      return "M";
    default:
      return std::to_string(code);
  }
}

}  // namespace

std::optional<int32_t> parseCode(std::string_view text) {
  // The empty test must come first, because front() needs a character. Requiring a leading digit
  // turns away "-5" before parseInt32 sees it.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  return parseInt32(text);
}

int countMonsters(const Grid& grid) {
  int n = 0;
  for (const auto& column : grid)
    for (int32_t code : column) n += isMonster(code) ? 1 : 0;
  return n;
}

bool isFull(const Grid& grid) {
  for (const auto& column : grid)
    for (int32_t code : column)
      if (code == kEmpty) return false;
  return true;
}

std::optional<Grid> gridFromRows(const std::array<std::string_view, kBoardSize>& rows) {
  Grid grid{};
  for (int y = 0; y < kBoardSize; ++y) {
    const auto tokens = splitSpaces(rows[y]);
    if (tokens.size() != kBoardSize) return std::nullopt;
    for (int x = 0; x < kBoardSize; ++x) {
      const auto code = parseToken(tokens[x]);
      if (!code) return std::nullopt;
      // Text runs row by row but the grid is indexed column first, so token x of row y lands in
      // grid[x][y].
      grid[x][y] = *code;
    }
  }
  return grid;
}

std::string formatRows(const Grid& grid) {
  std::string text;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      if (x > 0) text += ' ';
      text += formatCode(grid[x][y]);
    }
    text += '\n';
  }
  return text;
}

}  // namespace gd
