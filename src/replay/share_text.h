#pragma once
// The text a finished game is shared with: the game's name, its mode (the daily board's date),
// score, best tile and placements, then what plays it again: a link to the game's page with
// ?replay=CODE where the page's address is known (the web page's own), else the replay code.
//
// Posts count a link as 23 characters however long it is (X and Mastodon both do), and a
// replay code is longer than a post for any game past a few turns, so the text is at most 280
// characters as a post counts them: the summary is shortened, field by field from its end,
// until the summary and the link fit. A text with a bare code (no address known) counts the
// code in full: too long for a post even so, it keeps its whole summary.

#include <cstddef>
#include <string>
#include <string_view>

namespace gd {

struct GameRecord;

inline constexpr std::size_t kShareLimit = 280;
inline constexpr std::size_t kLinkLength = 23;

struct ShareText {
  std::string text;
  std::string code;  // the replay code the text carries
};

ShareText shareText(const GameRecord& record, std::string_view pageAddress);
// The length of `text` as a post counts it: characters (UTF-8 sequences count one), each
// http(s) link up to the next space or line as kLinkLength.
std::size_t postLength(std::string_view text);

}  // namespace gd
