// Score pop-ups: the points of a merge float up from the new tile and join the running score.

#include <algorithm>
#include <cmath>
#include <string>

#include "board/touch_game.h"
#include "platform/decimal.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/saturating.h"
#include "profile/game_data.h"

namespace gd {

namespace {

constexpr float kPopupShrink = 70;  // a copy is the template divided by this in x and y
constexpr float kPopupRise = 0.1f;
constexpr double kPopupSeconds = 1.2;  // the float
constexpr double kPopupLife = 1.3;
constexpr float kPopupLift = 0.42f;       // the points show above the new tile, not over it
constexpr float kGlyphWidth = 0.62f;      // a digit's advance, in glyph heights
constexpr float kBoardHalfWidth = 1.92f;  // the board spans x -1.92 .. 1.92
const Color kPopupOutline{0.16f, 0.07f, 0.02f, 1};

}  // namespace

Vec3 TouchGame::popupAbove(Cell c) {
  return cellCentre(c.x, c.y) + Vec3{0, kPopupLift, 0};
}

// A pop-up never runs past the board's sides: its centre moves in by the half width of its
// text.
Vec3 TouchGame::insideBoard(ViewId popup, Vec3 pos) const {
  const View* v = engine().get(popup);
  if (!v) return pos;
  const float glyphs = static_cast<float>(v->label.text.size());
  const float half =
      0.5f * glyphs * kGlyphWidth * v->label.size * std::fabs(engine().views().worldScale(popup).x);
  const float edge = kBoardHalfWidth - half;
  if (edge > 0) pos.x = std::clamp(pos.x, -edge, edge);
  return pos;
}

void TouchGame::showScore(const std::string& tscore, Vec3 pos, int32_t type) {
  GameData& data = service<GameData>();
  ViewId popup, label;
  std::string text;
  switch (type) {
    case 0:
      popup = lbcScoreg0;
      label = lbcScore0;
      text = "+" + tscore;
      data.cScore = saturatingAdd(data.cScore, parseInt64(tscore).value_or(0));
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
    if (type != 2) {
      // Points are read over any tile: a dark outline, and the whole text over the board.
      v->label.outline = kPopupOutline;
      pos = insideBoard(copy, pos);
    }
    engine().views().setWorldPosition(copy, pos);
    engine().scheduler().tween(
        copy,
        TweenStep{TweenProperty::Position, {pos.x, pos.y + kPopupRise, 0}, {}, kPopupSeconds});
    engine().destroyAfter(copy, kPopupLife);
  }
  setLabel(lb_scoreTxt, decimal(data.cScore));
}

}  // namespace gd
