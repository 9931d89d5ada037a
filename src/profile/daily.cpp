#include "profile/daily.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/calendar.h"
#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/round.h"

namespace gd {

namespace {

bool dailyInProgress(const PrefStore& store) {
  Round daily;
  daily.dailyDate = 1;  // any date: the keys are the same
  return !store.GetString(daily.gameKey(keys::kJewMap), "").empty();
}

int64_t storedScore(const PrefStore& store, std::string_view key) {
  return parseInt64(store.GetString(key, "0")).value_or(0);
}

// A streak ends on its last date; it is current while that date is today or yesterday.
int32_t currentRun(int32_t lastDate, int32_t run, int32_t today) {
  if (lastDate == 0) return 0;
  const int64_t gap = daysSinceEpoch(today) - daysSinceEpoch(lastDate);
  return gap == 0 || gap == 1 ? run : 0;
}

// The game of the daily of `date` ends as it stood: the profile plays it for a moment, as its
// scene would, and clears it as a game over does (record, result, streak in one commit). A
// stored date that is no date has no day to count for: its game is only cleared.
void endAsItStood(GameData& profile, PrefStore& store, int32_t date) {
  const Round* before = profile.round();
  Round old;
  old.dailyDate = date;
  old.isFail = isCalendarDate(date);
  old.seed = static_cast<uint64_t>(
      std::strtoull(store.GetString(old.gameKey(keys::kSeed), "0").c_str(), nullptr, 10));
  if (old.isFail) {
    store.log().info("the daily of " + isoDate(date) + " was left unfinished: it ends as it stood");
  } else {
    store.log().warn("the stored daily's date " + std::to_string(date) +
                     " is not a date; its game is dropped");
  }
  profile.beginRound(old);
  profile.resetData();
  profile.loadForGameScene();
  profile.clearGame();
  profile.endRound(old);
  if (before) profile.beginRound(*before);
  profile.resetData();
  profile.loadForGameScene();
}

}  // namespace

DailyStatus dailyStatus(const PrefStore& store, int32_t today) {
  if (store.GetInt(keys::kDailyDone, 0) == today) {
    return {DailyStatus::State::Finished, storedScore(store, keys::kDailyDoneScore)};
  }
  if (store.GetInt(keys::kDailyDate, 0) == today && dailyInProgress(store)) {
    Round daily;
    daily.dailyDate = today;
    return {DailyStatus::State::InProgress, storedScore(store, daily.gameKey(keys::kScore))};
  }
  return {};
}

DailyStreak storedStreak(const PrefStore& store, int32_t today) {
  const int32_t last = store.GetInt(keys::kDailyDone, 0);
  const int32_t run = store.GetInt(keys::kDailyStreak, 0);
  return {isCalendarDate(last) ? currentRun(last, run, today) : 0,
          store.GetInt(keys::kDailyBestStreak, 0)};
}

void recordDailyEnd(PrefStore& store, int32_t date, int64_t score) {
  const int32_t last = store.GetInt(keys::kDailyDone, 0);
  // A date before the last one ended leaves the newer result and its streak standing.
  if (!isCalendarDate(date) || (isCalendarDate(last) && date < last)) return;
  const int32_t streak = store.GetInt(keys::kDailyStreak, 0);
  int32_t run = 1;
  if (isCalendarDate(last)) {
    const int64_t gap = daysSinceEpoch(date) - daysSinceEpoch(last);
    if (gap == 0) run = std::max(streak, 1);
    if (gap == 1) run = streak + 1;
  }
  store.SetInt(keys::kDailyDone, date);
  store.SetString(keys::kDailyDoneScore, decimal(score));
  store.SetInt(keys::kDailyStreak, run);
  store.SetInt(keys::kDailyBestStreak, std::max(run, store.GetInt(keys::kDailyBestStreak, 0)));
}

int32_t dailyDateToPlay(const PrefStore& store, int32_t today) {
  const int32_t stored = store.GetInt(keys::kDailyDate, 0);
  return isCalendarDate(stored) ? stored : today;
}

bool readyDaily(GameData& profile, PrefStore& store, int32_t today) {
  const int32_t stored = store.GetInt(keys::kDailyDate, 0);
  if (stored != today && dailyInProgress(store)) endAsItStood(profile, store, stored);
  if (store.GetInt(keys::kDailyDone, 0) == today) return false;
  store.SetInt(keys::kDailyDate, today);
  return true;
}

}  // namespace gd
