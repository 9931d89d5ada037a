#pragma once
// CrownMarks: in a crown quest, a faint crown on every cell where a monster trapped there (or
// bombed) would finish the crown, so the player sees where to corner one. It owns its mark views,
// "crownMark_" + x + "_" + y, and redraws them from the board it is shown; in any other scene it
// draws nothing.

#include <optional>
#include <vector>

#include "platform/view.h"
#include "rules/grid.h"

namespace gd {

class TouchGame;

class CrownMarks {
 public:
  // Marks the crown cells of the board's grid at its cells' places, keeping marks that stay.
  void show(TouchGame& board);

 private:
  struct Mark {
    Cell cell;
    ViewId view;
  };
  std::vector<Mark> marks_;
  std::optional<bool> crownQuest_;  // read from the scene's quest on the first call
};

}  // namespace gd
