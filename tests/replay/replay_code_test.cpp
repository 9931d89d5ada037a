// The replay code: every game it can hold comes back as it went in, a 300-turn game stays short,
// and a code that is damaged, foreign or newer is refused with a reason instead of played.

#include <gtest/gtest.h>

#include <string>

#include "profile/history.h"
#include "replay/replay_code.h"

namespace gd {
namespace {

ReplayGame endless() {
  ReplayGame g;
  g.mode = "endless";
  g.seed = 18446744073709551615ull;
  g.score = 12345;
  g.turns = 3;
  g.boardCheck = boardCheck("1_2_0_");
  g.start = "fresh";
  g.moves = "AAkkm";
  return g;
}

TEST(ReplayCode, EveryKindOfGameComesBack) {
  ReplayGame quest = endless();
  quest.mode = "quest";
  quest.level = 14;
  ReplayGame daily = endless();
  daily.mode = "daily";
  daily.level = 20270102;
  ReplayGame resumed = endless();
  resumed.start = R"({"jewMap":"1_0_3_","score":"2400","rng":"2 636 144 51"})";
  for (const ReplayGame& game : {endless(), quest, daily, resumed}) {
    SCOPED_TRACE(game.mode + " " + game.start);
    const std::string code = encodeReplay(game);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                     "0123456789-_."),
              std::string::npos)
        << "URL-safe: " << code;
    const ReplayRead read = readReplay(code);
    ASSERT_TRUE(read.game) << read.error;
    EXPECT_EQ(*read.game, game);
  }
}

TEST(ReplayCode, ARecordsCodeCarriesItsGame) {
  GameRecord r;
  r.mode = "quest";
  r.level = 5;
  r.seed = "77";
  r.score = 900;
  r.placements = 2;
  r.board = "0_1_";
  r.start = "fresh";
  r.moves = "AABB";
  const ReplayRead read = readReplay(encodeReplay(replayOf(r)));
  ASSERT_TRUE(read.game);
  EXPECT_EQ(read.game->seed, 77u);
  EXPECT_EQ(read.game->boardCheck, boardCheck("0_1_"));
  EXPECT_EQ(read.game->moves, "AABB");
  EXPECT_EQ(read.game->board, "") << "the code checks the board by its check alone";
}

TEST(ReplayCode, AThreeHundredTurnGameTakesUnderAThousandCharacters) {
  ReplayGame g = endless();
  g.turns = 300;
  g.moves.clear();
  // Two taps a turn (choose, then place), and a slot now and then.
  for (int i = 0; i < 300; ++i)
    g.moves += std::string(2, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij"[i % 36]);
  for (int i = 0; i < 20; ++i) g.moves += 'l';
  EXPECT_LT(encodeReplay(g).size(), 1000u);
}

TEST(ReplayCode, DamagedForeignAndNewerCodesAreRefusedWithAReason) {
  const std::string good = encodeReplay(endless());
  std::string flipped = good;
  flipped[good.find('.', 2) + 1] ^= 1;  // one character of the seed
  const struct {
    const char* what;
    std::string code;
    const char* reason;
  } cases[] = {
      {"empty", "", "no replay code"},
      {"plain words", "hello world", "not a replay code"},
      {"a link", "https://example.com/?replay=1", "not a replay code"},
      {"cut short", good.substr(0, good.size() / 2), "not a replay code"},
      {"last character gone", good.substr(0, good.size() - 1), "damaged"},
      {"a character changed", flipped, "damaged"},
      {"newer version", "2" + good.substr(1), "newer version"},
      {"version zero", "0" + good.substr(1), "not a replay code"},
      {"extra field", good + ".x", "not a replay code"},
      {"far too long", std::string(2 << 20, 'A'), "far too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReplayRead read = readReplay(c.code);
    EXPECT_FALSE(read.game);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
  }
}

// A code whose check holds but whose fields are not a game's: made by hand, refused all the same.
TEST(ReplayCode, AWellCheckedCodeWithoutAGameIsRefused) {
  auto sealed = [](std::string body) {
    // The check of the body, as the encoder writes it.
    uint32_t h = 2166136261u;
    for (unsigned char c : body) {
      h ^= c;
      h *= 16777619u;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return body + "." + hex;
  };
  for (const std::string body :
       {"1.x.1.0.0.00000000..AA", "1.e.-1.0.0.00000000..AA", "1.q0.1.0.0.00000000..AA",
        "1.e.1.0.0.zz.AA", "1.e.1.0.0.00000000.!!.AA", "1.e.1.0.0.00000000.eyJh.AA",
        "1.e.1.0.0.00000000..A~"}) {
    SCOPED_TRACE(body);
    const ReplayRead read = readReplay(sealed(body));
    EXPECT_FALSE(read.game);
    EXPECT_FALSE(read.error.empty());
  }
}

}  // namespace
}  // namespace gd
