#include "board/monster_action.h"

#include "board/touch_game.h"
#include "platform/random.h"
#include "profile/round.h"
#include "rules/monster_step.h"

namespace gd {

namespace {
constexpr double kStepDelay = 0.2;    // after the placement
constexpr double kWalkSeconds = 0.5;  // the slide into the new cell
}  // namespace

MonsterAction::MonsterAction() {
  onMessage("stopMove", [this] { stopMove(); });
}

MonsterAction* MonsterAction::of(Engine& engine, ViewId monsterView) {
  for (ViewId id : engine.views().subtree(monsterView)) {
    if (auto* m = engine.behaviour<MonsterAction>(id)) return m;
  }
  return nullptr;
}

void MonsterAction::attach(const TouchGame& board, int32_t x, int32_t y) {
  touchGame = board.self();
  xx = x;
  yy = y;
}

void MonsterAction::start() {
  anim = self();
}

void MonsterAction::touched() {
  // The board holds presses back until every step it started is taken, so the steps draw
  // before the next turn does, however fast the player taps.
  ++stepsDue_;
  if (TouchGame* game = board()) game->stepStarted();
  after(kStepDelay, [this] {
    settleStep();
    detectMove();
  });
}

void MonsterAction::settleStep() {
  if (stepsDue_ == 0) return;
  --stepsDue_;
  if (TouchGame* game = board()) game->stepEnded();
}

void MonsterAction::stopMove() {
  // Its wait still runs out, and settles the step, but the step is never taken.
  stopmove = true;
}

void MonsterAction::onDestroy() {
  // Its waits go with the view: the steps they would have taken are no longer due.
  while (stepsDue_ > 0) settleStep();
}

TouchGame* MonsterAction::board() const {
  return touchGame ? engine().behaviour<TouchGame>(touchGame) : nullptr;
}

void MonsterAction::detectMove() {
  View* me = view();
  if (!me) return;
  const ViewId body = me->parent();
  const View* bodyView = engine().get(body);
  TouchGame* game = board();
  // A monster lifted by the mover waits in the current slot at a reduced scale: it must not walk.
  if (!bodyView || bodyView->scale.y < 1 || stopmove || !game) return;
  // Only the piece standing on its cell walks: not a view that was lifted, merged or replaced.
  if (game->tileViewAt(xx, yy) != body) return;
  const std::optional<MonsterStep> step =
      chooseMonsterStep(game->grid(), {xx, yy}, service<Round>().rng);
  if (!step) return;
  if (!game->monsterStepped(body, {xx, yy}, step->to)) return;
  engine().setTrigger(anim ? anim : self(), step->direction == StepDirection::Up ? "back" : "walk");
  xx = step->to.x;
  yy = step->to.y;

  const Vec3 centre = game->setPos(body, xx, yy, false);
  engine().scheduler().tween(body, TweenStep{TweenProperty::Position, centre, {}, kWalkSeconds});
  game->saveAllJew();
}

}  // namespace gd
