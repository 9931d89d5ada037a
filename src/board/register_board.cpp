/*
 * Registers the board's six behaviour types with the engine, each under a string equal to its
 * class name, so a rename here changes the name the engine knows.
 */
#include "board/register_board.h"

#include "board/anim_function.h"
#include "board/jew.h"
#include "board/monster_action.h"
#include "board/panel_buy_item.h"
#include "board/panel_score_board.h"
#include "board/touch_game.h"

namespace gd {

void registerBoard(Engine& engine) {
  engine.registerType<TouchGame>("TouchGame");
  engine.registerType<PanelBuyItem>("PanelBuyItem");
  engine.registerType<Jew>("Jew");
  engine.registerType<AnimFunction>("AnimFunction");
  engine.registerType<MonsterAction>("MonsterAction");
  engine.registerType<PanelScoreBoard>("PanelScoreBoard");
}

}  // namespace gd
