#include "board/crown_marks.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "board/touch_game.h"
#include "platform/engine.h"
#include "rules/crown_cells.h"
#include "rules/quest.h"

namespace gd {

namespace {

// Under the tiles and monsters, over the ground and the edges: a monster walking onto a marked
// cell stands on its mark.
constexpr int kMarkOrder = 40;
constexpr float kMarkSize = 0.56f;  // of a 0.64 cell, so the cell's edges stay in sight
constexpr float kMarkAlpha = 0.7f;

bool isCrownQuest(const Engine& engine) {
  const QuestLevel* quest = questLevel(questOfScene(engine.sceneName()));
  return quest && quest->goal.kind == GoalKind::Crown;
}

std::string markName(Cell c) {
  return "crownMark_" + std::to_string(c.x) + "_" + std::to_string(c.y);
}

}  // namespace

void CrownMarks::show(TouchGame& board) {
  Engine& engine = board.engine();
  if (!crownQuest_) crownQuest_ = isCrownQuest(engine);
  if (!*crownQuest_) return;
  const std::vector<Cell> wanted = crownCells(board.grid());
  std::erase_if(marks_, [&](const Mark& m) {
    const bool stays =
        engine.get(m.view) && std::find(wanted.begin(), wanted.end(), m.cell) != wanted.end();
    if (!stays) engine.destroy(m.view);
    return !stays;
  });
  for (Cell c : wanted) {
    auto marked =
        std::find_if(marks_.begin(), marks_.end(), [c](const Mark& m) { return m.cell == c; });
    if (marked == marks_.end()) {
      const nlohmann::json desc = {{"name", markName(c)},
                                   {"sprite",
                                    {{"image", board.tileTemplate(kRelic3)},
                                     {"size", kMarkSize},
                                     {"order", kMarkOrder},
                                     {"color", {1.0f, 0.88f, 0.45f, kMarkAlpha}}}}};
      marks_.push_back({c, engine.build(desc, {})});
      marked = std::prev(marks_.end());
    }
    // The board may have moved since the mark was made.
    engine.views().setWorldPosition(marked->view, board.cellCentre(c.x, c.y));
  }
}

}  // namespace gd
