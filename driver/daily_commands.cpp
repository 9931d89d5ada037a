/*
 * Opens the daily board and builds the share text, each handler writing its results into the
 * call's answer. The daily handler settles the date before anything else, because the board, the
 * status and the streak all have to speak of the same day. Sharing reads only the stored history.
 */
#include "driver/daily_commands.h"

#include "platform/calendar.h"
#include "profile/daily.h"
#include "profile/history.h"
#include "replay/share_text.h"

namespace gd {

namespace {

const char* stateName(DailyStatus::State state) {
  switch (state) {
    case DailyStatus::State::NotStarted:
      return "not started";
    case DailyStatus::State::InProgress:
      return "in progress";
    case DailyStatus::State::Finished:
      break;
  }
  return "finished";
}

}  // namespace

std::string dailyCommand(CommandCall& call) {
  Engine& engine = call.session.engine();
  Calendar& calendar = engine.services().get<Calendar>();
  if (call.words.size() == 2) {
    const std::optional<int32_t> date = parseIsoDate(call.words[1]);
    if (!date) return "bad date " + call.words[1] + " (YYYY-MM-DD, a real day from 1970 on)";
    // Must come before today() and openDaily(), so that both see the given date. A date that fails
    // to parse returns earlier and leaves the calendar alone.
    calendar.fixToday(*date);
  }
  const int32_t today = calendar.today();
  const bool opened = call.session.openDaily();
  call.frames(1);
  const DailyStatus status = dailyStatus(call.session.prefs(), today);
  const DailyStreak streak = storedStreak(call.session.prefs(), today);
  call.answer["date"] = isoDate(today);
  call.answer["scene"] = engine.sceneName();
  call.answer["daily"] = {{"state", stateName(status.state)},
                          {"score", status.score},
                          {"streak", streak.current},
                          {"longestStreak", streak.longest}};
  // The answer is already filled here, so a refused board still reports its state and streak. On
  // 2027-03-31 the error names 2027-04-01 as the next board.
  if (opened) return "";
  return "the daily board of " + isoDate(today) + " has ended; the next comes on " +
         isoDate(addDays(today, 1));
}

std::string shareCommand(CommandCall& call) {
  const std::vector<GameRecord> history = readHistory(call.session.prefs());
  if (history.empty()) return "no finished game to share";
  const ShareText share = shareText(history.back(), call.session.device().shareAddress());
  call.answer["text"] = share.text;
  call.answer["length"] = postLength(share.text);
  call.answer["code"] = share.code;
  return "";
}

}  // namespace gd
