// Score pop-ups: the points of a merge float up from the new tile and join the running score.

#include <string>

#include "board/touch_game.h"
#include "platform/decimal.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "profile/game_data.h"

namespace gd {

namespace {

constexpr float kPopupShrink = 70;  // a copy is the template divided by this in x and y
constexpr float kPopupRise = 0.1f;
constexpr double kPopupSeconds = 1.2;  // the float
constexpr double kPopupLife = 1.3;

}  // namespace

Vec3 TouchGame::popupPlace(Vec3 tileWorld) const {
  const float s = engine().camera().orthoSize;
  const Vec3 local{tileWorld.x / s - 0.1f, tileWorld.y / s, 0};
  return engine().views().parentToWorld(lbcScoreg0, local);
}

void TouchGame::showScore(const std::string& tscore, Vec3 pos, int32_t type) {
  GameData& data = GameData::getInstance();
  ViewId popup, label;
  std::string text;
  switch (type) {
    case 0:
      popup = lbcScoreg0;
      label = lbcScore0;
      text = "+" + tscore;
      data.cScore += parseInt64(tscore).value_or(0);
      break;
    case 1:
      popup = lbcScoreg1;
      label = lbcScore1;
      text = "+" + tscore;
      break;
    case 2:
      popup = lbcScoreg2;
      label = lbcScore2;
      text = tscore;
      break;
    default:
      engine().log().warn("showScore: no pop-up of kind " + std::to_string(type));
      return;
  }
  setLabel(label, text);

  if (const View* source = engine().get(popup)) {
    const ViewId copy = engine().clone(popup, source->parent());
    View* v = engine().get(copy);
    // The templates are hidden views of the screen; their copies show.
    v->active = true;
    v->scale.x /= kPopupShrink;
    v->scale.y /= kPopupShrink;
    engine().views().setWorldPosition(copy, pos);
    engine().scheduler().tween(
        copy,
        TweenStep{TweenProperty::Position, {pos.x, pos.y + kPopupRise, 0}, {}, kPopupSeconds});
    engine().destroyAfter(copy, kPopupLife);
  }
  setLabel(lb_scoreTxt, decimal(data.cScore));
}

}  // namespace gd
