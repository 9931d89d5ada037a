// Monsters and relics read at a glance wherever they wait: in the slots (a monster the mover
// lifted into NOW, one drawn as NEXT, one or a relic on hold) and on the score board, each is
// drawn at least as tall as the digits of a number tile on the board.
#include <cmath>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "art/art.h"
#include "board/touch_game.h"
#include "rules/board_codec.h"
#include "rules/boards.h"
#include "support/scene_fixture.h"

namespace gd::testing {
namespace {

// The share of a picture's height its opaque part takes, from its first opaque row to its last.
float opaqueShare(const std::string& image) {
  const auto picture = art::drawTemplate(image, 100);
  if (!picture || picture->height == 0) return 0;
  int first = picture->height, last = -1;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      if ((picture->pixels[static_cast<std::size_t>(y) * picture->width + x] >> 24) < 128) continue;
      first = std::min(first, y);
      last = std::max(last, y);
    }
  }
  return last < first ? 0 : static_cast<float>(last - first + 1) / picture->height;
}

constexpr test::Rows kBoard{"1001 . . . . .", ". 3 . . . .", ". . . . . .",
                            ". . . . . .",    ". . . . . .", ". . . . . 5"};

class SlotSize : public SceneFixture {
 protected:
  // How tall the view's picture (or the first picture under it) is drawn, in world units.
  float drawnHeight(ViewId id) {
    for (ViewId at : engine().views().subtree(id)) {
      const View* v = engine().get(at);
      if (v->sprite.image.empty()) continue;
      const float share = opaqueShare(v->sprite.image);
      return v->sprite.height * std::fabs(engine().views().worldScale(at).y) * share;
    }
    return 0;
  }
  // The digits of the board's 5 at (5, 5).
  float boardDigit() {
    const ViewId tile = board()->tileViewAt(5, 5);
    const View* v = engine().get(tile);
    return v->sprite.height * std::fabs(engine().views().worldScale(tile).y) *
           art::digitHeight(v->sprite.image);
  }
  void expectReadable(const char* what, ViewId id) {
    const float h = drawnHeight(id), digit = boardDigit();
    std::cout << what << ": " << h << " world units tall, a board digit " << digit << "\n";
    EXPECT_GE(h, digit) << what;
  }
};

TEST_F(SlotSize, MonstersAndRelicsInTheSlotsAreAsTallAsABoardDigit) {
  seedInt("firstPlay", 1);
  seedString("jewMap", encodeBoard(test::board(kBoard)));
  seedInt("cjew", 103);
  seedInt("cpreview", 1001);
  seedInt("ready1", 1001);
  seedInt("ready2", 201);
  open("level1");
  runFrames(2);
  ASSERT_GT(boardDigit(), 0);
  // The mover lifts the monster at (0, 0) into NOW.
  tapCell(0, 0);
  tapCell(0, 0);
  runSeconds(0.5);
  ASSERT_EQ(board()->slots().current, 1001);
  const TouchGame::SlotViews slots = board()->slotViews();
  expectReadable("a lifted monster in NOW", slots.current);
  expectReadable("a monster as NEXT", slots.preview);
  expectReadable("a monster on hold", slots.side1);
  expectReadable("a relic on hold", slots.side2);
  // Parked from NOW, the monster keeps its size on hold.
  seedDelete("ready1");
  open("level1");
  runFrames(2);
  tapView("ready1");
  runSeconds(0.5);
  ASSERT_EQ(board()->slots().side1, 1001);
  expectReadable("a monster parked on hold", board()->slotViews().side1);
}

TEST_F(SlotSize, RelicsOnTheScoreBoardAreAsTallAsABoardDigit) {
  seedInt("firstPlay", 1);
  seedString("jewMap", encodeBoard(test::board(kBoard)));
  open("level1");
  runFrames(2);
  ASSERT_GT(boardDigit(), 0);
  for (const char* row : {"sj11", "sj12"}) expectReadable(row, find(row));
}

}  // namespace
}  // namespace gd::testing
