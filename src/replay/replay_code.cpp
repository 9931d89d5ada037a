/*
 * Turns a finished game into a text code and back. replayOf makes a ReplayGame from a stored
 * record, encodeReplay joins its fields with dots and adds a checksum, and readReplay undoes that.
 * Reading checks length, version, field count and checksum before it looks at the game's own
 * fields, and then fills the same struct that a record gives, so both can be replayed the same
 * way.
 */
#include "replay/replay_code.h"

#include <array>
#include <charconv>
#include <vector>

#include "profile/history.h"
#include "profile/undo_point.h"
#include "rules/move_log.h"

namespace gd {

namespace {

constexpr std::string_view kVersion = "1";
constexpr std::size_t kFields = 9;
// A code longer than this is no game's: a game of 100,000 turns stays far below it.
constexpr std::size_t kLongest = 1 << 20;
constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// This is 32-bit FNV-1a with its standard constants. Codes already written hold its results, so
// any change here makes them read as damaged.
uint32_t fnv1a(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Fills the digits from the right and keeps leading zeros: 255 gives "000000ff".
std::string hex8(uint32_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = kDigits[v & 15];
  return out;
}

// The whole text must be one number that fits T. Empty text, "12x" or an overflow gives nothing
// rather than a partial value.
template <class T>
std::optional<T> number(std::string_view text, int base = 10) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Writes six bits at a time, without "=" padding. Bits left at the end are filled up with zeros:
// "A" is 01000001, which gives 010000 and 010000, so "QQ". Old bits that run off the top of acc
// have been written already.
std::string toBase64(std::string_view bytes) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kBase64[(acc >> bits) & 63];
    }
  }
  if (bits > 0) out += kBase64[(acc << (6 - bits)) & 63];
  return out;
}

// Fewer than eight bits left at the end are dropped as filler, so "QQ" gives back the single byte
// "A". A character outside the alphabet, "=" included, refuses the text.
std::optional<std::string> fromBase64(std::string_view text) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const std::size_t v = kBase64.find(c);
    if (v == std::string_view::npos) return std::nullopt;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 255);
    }
  }
  return out;
}

// Gives at least one part, even for empty text, and keeps empty parts, so an empty start field
// still holds its place. The parts are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t dot = text.find('.', from);
    parts.push_back(text.substr(from, dot == std::string_view::npos ? dot : dot - from));
    if (dot == std::string_view::npos) return parts;
    from = dot + 1;
  }
}

std::string modeField(const ReplayGame& game) {
  if (game.mode == "quest") return "q" + std::to_string(game.level);
  if (game.mode == "daily") return "d" + std::to_string(game.level);
  return "e";
}

// "q5" is quest 5; "q", "q0" and "q5x" are refused. "e" leaves the level at its default of 0.
bool readMode(std::string_view field, ReplayGame& game) {
  if (field == "e") {
    game.mode = "endless";
    return true;
  }
  if (field.size() < 2 || (field[0] != 'q' && field[0] != 'd')) return false;
  const std::optional<int32_t> level = number<int32_t>(field.substr(1));
  if (!level || *level <= 0) return false;
  game.mode = field[0] == 'q' ? "quest" : "daily";
  game.level = *level;
  return true;
}

ReplayRead refused(std::string why) {
  return {std::nullopt, std::move(why)};
}

}  // namespace

uint32_t boardCheck(std::string_view boardText) {
  return fnv1a(boardText);
}

ReplayGame replayOf(const GameRecord& record) {
  ReplayGame game;
  game.mode = record.mode;
  game.level = record.level;
  // The record keeps its seed as text; one that can't be read becomes 0.
  game.seed = number<uint64_t>(record.seed).value_or(0);
  game.score = record.score;
  game.turns = record.placements;
  game.board = record.board;
  game.boardCheck = boardCheck(record.board);
  game.start = record.start;
  game.moves = record.moves;
  return game;
}

std::string encodeReplay(const ReplayGame& game) {
  // Both ways of saying "new game" are written as an empty field, and readReplay turns that into
  // kFreshStart.
  const bool fresh = game.start.empty() || game.start == kFreshStart;
  std::string body = std::string(kVersion) + '.' + modeField(game) + '.' +
                     std::to_string(game.seed) + '.' + std::to_string(game.score) + '.' +
                     std::to_string(game.turns) + '.' + hex8(game.boardCheck) + '.' +
                     (fresh ? std::string() : toBase64(game.start)) + '.' + game.moves;
  return body + '.' + hex8(fnv1a(body));
}

ReplayRead readReplay(std::string_view code) {
  if (code.empty()) return refused("There is no replay code");
  // Checked before the split, so an oversized text costs no further work.
  if (code.size() > kLongest) return refused("That replay code is far too long for a game");
  const std::vector<std::string_view> f = split(code);
  const std::optional<int> version = number<int>(f[0]);
  if (!version || f.size() < 2) return refused("That is not a replay code");
  // The version is judged before the field count, so a newer code with another number of fields
  // still gets this message.
  if (*version > 1) return refused("That replay comes from a newer version of the game");
  if (*version < 1 || f.size() != kFields) return refused("That is not a replay code");
  // Everything before the last dot, the same text that encodeReplay took the checksum of.
  const std::string_view body = code.substr(0, code.size() - f[8].size() - 1);
  if (number<uint32_t>(f[8], 16) != fnv1a(body))
    return refused("That replay code is damaged: a character is missing or changed");

  ReplayGame game;
  const std::optional<uint64_t> seed = number<uint64_t>(f[2]);
  const std::optional<int64_t> score = number<int64_t>(f[3]);
  const std::optional<int64_t> turns = number<int64_t>(f[4]);
  // number alone would also take a shorter text such as "ff", but hex8 writes exactly eight
  // digits.
  const std::optional<uint32_t> board =
      f[5].size() == 8 ? number<uint32_t>(f[5], 16) : std::nullopt;
  if (!readMode(f[1], game) || !seed || !score || !turns || !board)
    return refused("That replay code does not hold a game this version can play");
  game.seed = *seed;
  game.score = *score;
  game.turns = *turns;
  game.boardCheck = *board;
  game.start = std::string(kFreshStart);
  if (!f[6].empty()) {
    std::optional<std::string> start = fromBase64(f[6]);
    if (!start || !UndoPoint::fromText(*start))
      return refused("That replay code does not hold a game this version can play");
    game.start = std::move(*start);
  }
  if (!readMoves(f[7])) return refused("That replay code's moves cannot be read");
  game.moves = std::string(f[7]);
  // The board text stays empty, as a code carries only its check.
  return {std::move(game), ""};
}

}  // namespace gd
