#pragma once
// ZeusInput: the input test screen (scene "InputTest") for a phone with a slide-out game pad and
// a rear touch pad. Every frame it draws a box for each held key of its table, one for each
// touch, and, while the rear pad is on, the pad cover state, the pad's size and a line and a box
// for each rear touch. Its "Exit" button goes back to the first scene.
//
// The boxes are drawn as the frame asks for them: views of a small pool under the screen's
// view, shown when used this frame and hidden otherwise.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/pad_device.h"

namespace gd::devtools {

class ZeusInput : public Behaviour {
 public:
  // A held key's box: its top left corner in fractions of the screen.
  struct KeyBox {
    std::string_view key;
    float x, y;
  };
  static const std::array<KeyBox, 16> kKeyBoxes;
  static constexpr std::string_view kFirstScene = "Comic";
  static constexpr const char* kBoxName = "inputBox";
  static constexpr const char* kLineName = "inputLine";

  ZeusInput();
  void start() override;
  void update() override;
  void Exit();

  float scr_w = 0, scr_h = 0;
  float pad_w = 0, pad_h = 0;
  std::optional<DeviceConfiguration> currentConfig;

 private:
  struct Rect {
    float x, y, w, h;  // screen pixels from the top left
  };
  void drawBox(Rect r, const std::string& text, float textSize);
  void drawLine(Rect r, const std::string& text);
  View& place(std::vector<ViewId>& pool, std::size_t& used, const char* name, Rect r);
  void drawRearPad(const RearPad& pad);

  std::vector<ViewId> boxes_, lines_;
  std::size_t boxesUsed_ = 0, linesUsed_ = 0;
};

}  // namespace gd::devtools
