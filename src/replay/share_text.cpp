/*
 * Builds the text of one finished game and measures it as a post would. shareText encodes the
 * replay, gathers the summary fields and drops them from the end until postLength reports a fit.
 * postLength walks the text in stretches, charging a flat price for a link and counting characters
 * elsewhere.
 */
#include "replay/share_text.h"

#include <vector>

#include "platform/calendar.h"
#include "profile/history.h"
#include "replay/replay_code.h"
#include "rules/quest.h"

namespace gd {

namespace {

std::string modeName(const GameRecord& r) {
  if (r.mode == "daily") return "Daily " + isoDate(r.level);
  if (r.mode == "quest") return "Level " + std::to_string(r.level) + " " + r.result;
  return "Endless";
}

std::size_t characters(std::string_view text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes look like 10xxxxxx, so the mask leaves 0x80 and they add nothing: "·"
  // takes two bytes and counts one.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

std::size_t postLength(std::string_view text) {
  std::size_t length = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("https://") || rest.starts_with("http://")) {
      const std::size_t end = rest.find_first_of(" \n");
      length += kLinkLength;
      at += end == std::string_view::npos ? rest.size() : end;
      continue;
    }
    // Searching from 1 keeps the part at least one byte long, so the loop moves on even when the
    // rest starts with an "http" that opens no link.
    const std::size_t next = rest.find("http", 1);
    const std::string_view part = rest.substr(0, next);
    length += characters(part);
    at += part.size();
  }
  return length;
}

ShareText shareText(const GameRecord& record, std::string_view pageAddress) {
  ShareText out;
  out.code = encodeReplay(replayOf(record));
  const std::string replay = pageAddress.empty() ? "Replay code: " + out.code
                                                 : std::string(pageAddress) + "?replay=" + out.code;
  std::vector<std::string> fields = {
      "Glimmerdeep",
      modeName(record),
      grouped(record.score) + " points",
      "best tile " + std::to_string(record.bestTile),
      std::to_string(record.placements) + " placements",
  };
  // Captures the fields by reference, so each call sees what pop_back has left.
  const auto compose = [&] {
    std::string summary;
    for (const std::string& field : fields) summary += (summary.empty() ? "" : " · ") + field;
    return summary + "\n" + replay;
  };
  const std::string whole = compose();
  out.text = whole;
  // An https link without spaces costs 23 and the line break 1, which leaves 256 characters for
  // the summary. The first field is never dropped.
  while (postLength(out.text) > kShareLimit && fields.size() > 1) {
    fields.pop_back();
    out.text = compose();
  }
  // A bare code too long for any post: the text keeps its whole summary.
  if (postLength(out.text) > kShareLimit) out.text = whole;
  return out;
}

}  // namespace gd
