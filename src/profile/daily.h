#pragma once
// The daily board's place in the profile: one game a day. The scene "daily" plays the date
// stored under "dailyDate" and keeps its game in progress under "daily_" + key, apart from the
// endless game and the quests. A daily resumes where it was left; once it ends its result is
// final for its date, written in the same commit as its history record (mode "daily", level the
// date as yyyymmdd, result "over"). A daily left unfinished on an earlier date ends as it stood
// when a later date's daily opens: it gets its record and counts as played that day.

#include <cstdint>

#include "profile/statistics.h"

namespace gd {

class GameData;
class PrefStore;

struct DailyStatus {
  enum class State { NotStarted, InProgress, Finished };
  State state = State::NotStarted;
  int64_t score = 0;  // the ended daily's score (Finished), or the score so far (InProgress)
};

// What the daily of `today` is, as the stored keys tell.
DailyStatus dailyStatus(const PrefStore& store, int32_t today);

// The streak kept in the store by `recordDailyEnd`: the history's last 100 games, from which
// `dailyStreak` (profile/statistics.h) counts it, may no longer hold it whole.
DailyStreak storedStreak(const PrefStore& store, int32_t today);

// The daily of `date` ended with `score`: its result is final and the stored streak goes on.
void recordDailyEnd(PrefStore& store, int32_t date, int64_t score);

// The date the scene "daily" plays: the stored "dailyDate" when it is a date, else `today`.
int32_t dailyDateToPlay(const PrefStore& store, int32_t today);

// Readies the store for the daily of `today`: a daily of another date left unfinished ends as it
// stood, then "dailyDate" holds today. False when today's daily has ended already: there is
// nothing to play until the next date.
bool readyDaily(GameData& profile, PrefStore& store, int32_t today);

}  // namespace gd
