#pragma once
// MonsterAction: the walking of one monster. It sits on the monster's sprite view (the child
// that also carries the animator) and moves the parent, which is the monster's tile view on the
// board. After each confirmed placement the board tells every monster on it `touched`, in cell
// order; 0.2 s later each steps to a random free neighbour, in the same order, and the board is
// saved. A monster being merged is told "stopMove" and never walks again.

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace gd {

class TouchGame;

class MonsterAction : public Behaviour {
 public:
  MonsterAction();

  // The behaviour on a monster's tile view (or under it); nullptr when it has none.
  static MonsterAction* of(Engine& engine, ViewId monsterView);

  // The board hands over itself and the monster's cell when it makes a monster view.
  void attach(const TouchGame& board, int32_t x, int32_t y);

  void start() override;
  void onDestroy() override;
  // A step falls due. The board calls it for its monsters in cell order, so their steps draw
  // in an order the board alone decides: a game resumed from its save (whose monster views
  // were made in cell order) draws as the same game played through.
  void touched();
  void stopMove();
  void detectMove();

  int32_t xx = 0;
  int32_t yy = 0;
  // The view carrying the board controller, none until the board sets it. Held as a handle so
  // that a board that has gone resolves to none instead of dangling.
  ViewId touchGame;
  ViewId anim;  // the view whose animator takes "walk" and "back"
  bool stopmove = false;

 private:
  TouchGame* board() const;
  // One step that was due is taken (or will never be): the board hears of it.
  void settleStep();
  int stepsDue_ = 0;
};

}  // namespace gd
