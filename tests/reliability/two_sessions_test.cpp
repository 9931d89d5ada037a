// Two games in one process, played turn about: each turn's writes land in its own session's
// store only, as they must for a test runner, a tool or a second window that holds two at once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/session.h"
#include "game/snapshot.h"
#include "profile/game_data.h"
#include "support/recording_backend.h"

namespace gd {
namespace {

using Transactions = std::vector<std::vector<PrefChange>>;

SessionOptions recorded(Transactions& out, uint64_t seed) {
  SessionOptions options;
  options.seed = seed;
  options.scene = "level1";
  options.echoLog = false;
  // The factory holds `out` by reference, so the vector must outlive the session. The test
  // declares a and b before the two sessions, which are therefore destroyed first.
  options.makeStore = [&out](Log& log) {
    PrefStore::Entries past{{"firstPlay", PrefValue{PrefValue::Kind::Int, 1, ""}}};
    return std::make_unique<PrefStore>(log, std::move(past),
                                       std::make_unique<RecordingBackend>(out));
  };
  return options;
}

// Looks only from index `from` on, so a size taken before a turn leaves out earlier writes; with
// `from` equal to the size the answer is false.
bool wrote(const Transactions& transactions, std::size_t from, const std::string& key) {
  for (std::size_t i = from; i < transactions.size(); ++i) {
    for (const PrefChange& change : transactions[i]) {
      if (change.key == key) return true;
    }
  }
  return false;
}

// The first tap chooses the cell and the second places the tile; the frames let the turn play out
// before the caller reads the stores. A failed ASSERT_TRUE leaves only this helper, and the test
// goes on.
void place(GameSession& session, int x, int y) {
  const auto centre = boardCellCentre(session.engine(), x, y);
  ASSERT_TRUE(centre);
  session.tap(*centre);
  session.tap(*centre);
  for (int i = 0; i < 30; ++i) session.frame({});
}

TEST(TwoSessions, EachTurnIsWrittenToItsOwnStoreOnly) {
  Transactions a, b;
  GameSession first(recorded(a, 11));
  GameSession second(recorded(b, 22));
  // Whatever the opening frames write is recorded before the first sizes are taken, so it cannot
  // pass for a turn's write.
  for (int i = 0; i < 30; ++i) {
    first.frame({});
    second.frame({});
  }
  const std::vector<std::pair<int, int>> cells{{0, 0}, {5, 5}, {0, 5}, {5, 0}};
  for (std::size_t turn = 0; turn < cells.size(); ++turn) {
    const auto [x, y] = cells[turn];
    GameSession& playing = turn % 2 == 0 ? first : second;
    GameSession& waiting = turn % 2 == 0 ? second : first;
    Transactions& mine = turn % 2 == 0 ? a : b;
    Transactions& theirs = turn % 2 == 0 ? b : a;
    // The waiting side is compared by size, so a transaction with any key in it fails the test.
    const std::size_t mineBefore = mine.size(), theirsBefore = theirs.size();
    const int64_t theirSteps = waiting.engine().services().get<GameData>().gameStep;
    place(playing, x, y);
    SCOPED_TRACE("turn " + std::to_string(turn));
    EXPECT_TRUE(wrote(mine, mineBefore, "jewMap"));
    EXPECT_TRUE(wrote(mine, mineBefore, "gameStep"));
    EXPECT_EQ(theirs.size(), theirsBefore) << "the other session's store took a write";
    EXPECT_EQ(waiting.engine().services().get<GameData>().gameStep, theirSteps);
  }
  // Turns 0 and 2 went to the first session, 1 and 3 to the second.
  EXPECT_EQ(first.engine().services().get<GameData>().gameStep, 2);
  EXPECT_EQ(second.engine().services().get<GameData>().gameStep, 2);
}

}  // namespace
}  // namespace gd
