// The moves' compact text: every move has one URL-safe character and reads back as itself;
// a character of no move, or a move of no character, is refused.
#include "rules/move_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gd {
namespace {

TEST(MoveLog, EveryMoveReadsBackAsItself) {
  std::vector<Move> all;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) all.push_back(Move::onCell({x, y}));
  }
  for (int slot = 0; slot < 3; ++slot) all.push_back(Move::onSlot(slot));
  for (int32_t item : {kWildcard, kBomb, kMover}) all.push_back(Move::inHand(item));
  std::string text;
  for (const Move& m : all) {
    const char c = moveChar(m);
    ASSERT_NE(c, '\0');
    EXPECT_EQ(text.find(c), std::string::npos) << "two moves share " << c;
    text += c;
  }
  for (char c : text) {
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
  }
  EXPECT_EQ(readMoves(text), all);
}

TEST(MoveLog, WhatIsNoMoveIsRefused) {
  EXPECT_EQ(moveChar(Move::onCell({6, 0})), '\0');
  EXPECT_EQ(moveChar(Move::onSlot(3)), '\0');
  EXPECT_EQ(moveChar(Move::inHand(5)), '\0');
  for (const char* text : {"AB!", "A B", "AB_", "=="}) EXPECT_FALSE(readMoves(text)) << text;
  EXPECT_EQ(readMoves(""), std::vector<Move>{});
}

}  // namespace
}  // namespace gd
