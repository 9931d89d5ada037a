#pragma once
// Tooltips: a short name over an icon button while the mouse rests on it or the keyboard cursor
// stands on it, so a button that shows only a picture still says what it does. The names come
// from the layout: {"tips": {"btnPause": "Pause", ...}}. A touch screen has neither pointer nor
// cursor, and shows none.

#include <map>
#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/input.h"

namespace gd {

class Tooltips : public Behaviour {
 public:
  void configure(const LayoutParams& params) override;
  void start() override;
  void update() override;

  static constexpr float kTextSize = 0.2f;
  static constexpr float kPlateHeight = 0.6f;

 private:
  void showOver(ViewId control, const std::string& text);

  std::map<std::string, std::string, std::less<>> tips_;
  ViewId plate_, label_;
  ViewId shownFor_;
  std::optional<ScreenPoint> pointer_;  // the mouse's last place, kept between its moves
};

}  // namespace gd
