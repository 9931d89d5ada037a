#include "board/register_board.h"

#include <memory>

#include "board/anim_function.h"
#include "board/jew.h"
#include "board/monster_action.h"
#include "board/panel_buy_item.h"
#include "board/panel_score_board.h"
#include "board/touch_game.h"

namespace gd {

void registerBoard(Engine& engine) {
  engine.registerBehaviour("TouchGame", [] { return std::make_unique<TouchGame>(); });
  engine.registerBehaviour("PanelBuyItem", [] { return std::make_unique<PanelBuyItem>(); });
  engine.registerBehaviour("Jew", [] { return std::make_unique<Jew>(); });
  engine.registerBehaviour("AnimFunction", [] { return std::make_unique<AnimFunction>(); });
  engine.registerBehaviour("MonsterAction", [] { return std::make_unique<MonsterAction>(); });
  engine.registerBehaviour("PanelScoreBoard", [] { return std::make_unique<PanelScoreBoard>(); });
}

}  // namespace gd
