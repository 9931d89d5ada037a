/*
 * Draws held keys, screen touches and the rear pad's state as boxes and text lines over the scene.
 * start reads the screen size, pad size and configuration once, and update redraws everything each
 * frame from the current input. drawBox and drawLine take rectangles in screen pixels and get
 * their views from place, which hands out pooled views in order. update resets the two pool
 * counters first and hides the views beyond them last, so views are reused instead of made anew
 * each frame.
 */
#include "devtools/zeus_input.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine.h"
#include "platform/log.h"

namespace gd::devtools {
namespace {

constexpr float kKeyW = 0.2f, kKeyH = 0.1f;     // of the screen
constexpr float kTouchW = 150, kTouchH = 20;    // pixels
constexpr float kTouchDX = 120, kTouchDY = 85;  // pixels left of and above the finger
constexpr float kNavX = 0.35f, kNavW = 0.3f, kNavH = 0.1f;
// The pad's text lines go in the free band left of the screen's middle.
constexpr float kLineX = 0.03f, kLineY = 0.52f, kLineW = 0.45f, kLineH = 0.03f;
constexpr float kKeyText = 0.18f, kTouchText = 0.12f, kNavText = 0.14f, kLineText = 0.16f;
constexpr int kBoxOrder = 30, kTextOrder = 31;

std::string twoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

std::string whole(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
  return buf;
}

}  // namespace

// Positions are fractions of the screen. "menu" is listed twice, so holding it draws two boxes.
const std::array<ZeusInput::KeyBox, 16> ZeusInput::kKeyBoxes{{
    {"left shift", 0.2f, 0.1f},
    {"right shift", 0.6f, 0.1f},
    {"up arrow", 0.2f, 0.2f},
    {"left arrow", 0.1f, 0.3f},
    {"right arrow", 0.3f, 0.3f},
    {"down arrow", 0.2f, 0.4f},
    {"joystick button 2", 0.6f, 0.2f},
    {"joystick button 1", 0.5f, 0.3f},
    {"joystick button 3", 0.7f, 0.3f},
    {"joystick button 0", 0.6f, 0.4f},
    {"F2", 0.8f, 0.1f},
    {"menu", 0.8f, 0.3f},
    {"escape", 0.8f, 0.7f},
    {"menu", 0.2f, 0.8f},
    {"pause", 0.4f, 0.8f},
    {"return", 0.6f, 0.8f},
}};

ZeusInput::ZeusInput() {
  operation("Exit", [this](const Invocation&) { Exit(); });
}

void ZeusInput::start() {
  const Camera& camera = engine().camera();
  scr_w = camera.screenWidth;
  scr_h = camera.screenHeight;
  PadDevice* device = engine().platform().pad;
  if (device) {
    const RearPad pad = device->rearPad();
    pad_w = pad.width;
    pad_h = pad.height;
    currentConfig = device->configuration();
  }
  // Without a configuration the screen's start-up ends here; the boxes go on without the pad
  // cover state.
  if (!currentConfig) engine().log().error("ZeusInput: the device configuration could not be read");
}

void ZeusInput::Exit() {
  engine().loadScene(kFirstScene);
}

// Hands out the next view of the pool and advances used. A slot whose view has died gets a new one
// in place, so the pool grows only when all its slots are taken. Views come back with last frame's
// contents, which is why drawBox and drawLine set image, text, size and alignment every time.
View& ZeusInput::place(std::vector<ViewId>& pool, std::size_t& used, const char* name, Rect r) {
  if (used == pool.size() || !engine().get(pool[used])) {
    ViewId id = engine().views().create(name, self());
    if (used == pool.size()) {
      pool.push_back(id);
    } else {
      pool[used] = id;
    }
  }
  View& v = *engine().get(pool[used++]);
  const Camera& camera = engine().camera();
  // Pixels per world unit: a screen 800 high with orthoSize 4 gives 100, so a box 150 pixels wide
  // becomes 1.5 units and its text wraps at 1.35.
  const float unit = camera.screenHeight / (2 * camera.orthoSize);
  const Vec3 origin = engine().views().worldPosition(self());
  // The views are children of this behaviour's view, so its world position is subtracted to get a
  // local one.
  v.position = camera.screenToWorld({r.x + r.w / 2, r.y + r.h / 2}) - origin;
  v.active = true;
  v.label.present = true;
  v.label.order = kTextOrder;
  v.label.wrap = r.w / unit * 0.9f;
  v.sprite.width = r.w / unit;
  v.sprite.height = r.h / unit;
  return v;
}

void ZeusInput::drawBox(Rect r, const std::string& text, float textSize) {
  View& v = place(boxes_, boxesUsed_, kBoxName, r);
  v.sprite.image = "ui_panel";
  v.sprite.order = kBoxOrder;
  v.label.text = text;
  v.label.size = textSize;
  v.label.align = gd::Label::Align::Center;
}

void ZeusInput::drawLine(Rect r, const std::string& text) {
  View& v = place(lines_, linesUsed_, kLineName, r);
  v.sprite.image.clear();
  v.label.text = text;
  v.label.size = kLineText;
  v.label.align = gd::Label::Align::Left;
  // A left-aligned label starts at its view's position: the line's left edge.
  const Camera& camera = engine().camera();
  const Vec3 origin = engine().views().worldPosition(self());
  // Replaces the centred position that place has just set.
  v.position = camera.screenToWorld({r.x, r.y + r.h / 2}) - origin;
}

void ZeusInput::drawRearPad(const RearPad& pad) {
  // A value of 0 means the cover state is undefined, so no box is drawn for it.
  if (currentConfig && currentConfig->navigationHidden != 0) {
    const Rect nav{kNavX * scr_w, 0, kNavW * scr_w, kNavH * scr_h};
    drawBox(nav,
            currentConfig->navigationHidden == 2 ? "NAVIGATIONHIDDEN_YES" : "NAVIGATIONHIDDEN_NO",
            kNavText);
  }
  int line = 0;
  auto nextLine = [&](const std::string& text) {
    // The counter moves on with each line: the first sits at 0.52 of the screen height, the third
    // at 0.58.
    drawLine({kLineX * scr_w, (kLineY + kLineH * line++) * scr_h, kLineW * scr_w, kLineH * scr_h},
             text);
  };
  nextLine("Pad W: " + whole(pad_w));
  nextLine("Pad H: " + whole(pad_h));
  for (std::size_t i = 0; i < pad.touches.size(); ++i) {
    // Touches become fractions of the pad; a pad size of zero gives 0 instead of a division by
    // zero.
    const float u = pad_w > 0 ? pad.touches[i].x / pad_w : 0;
    const float v = pad_h > 0 ? pad.touches[i].y / pad_h : 0;
    const std::string index = std::to_string(i);
    nextLine(index + ": " + twoDecimals(u) + ", " + twoDecimals(v));
    // The pad is mapped onto the middle half of the screen: u from 0 to 1 becomes 0.25 to 0.75. On
    // a screen 1000 wide, u = 0.5 lands at 500, and the box starts 120 pixels to its left, at 380.
    drawBox({(u * 0.5f + 0.25f) * scr_w - kTouchDX, (v * 0.5f + 0.25f) * scr_h - kTouchDY, kTouchW,
             kTouchH},
            index, kTouchText);
  }
}

void ZeusInput::update() {
  boxesUsed_ = linesUsed_ = 0;
  const FrameInput& input = engine().input();
  for (const KeyBox& k : kKeyBoxes) {
    if (std::find(input.heldKeys.begin(), input.heldKeys.end(), k.key) == input.heldKeys.end()) {
      continue;
    }
    drawBox({k.x * scr_w, k.y * scr_h, kKeyW * scr_w, kKeyH * scr_h}, std::string(k.key), kKeyText);
  }
  for (std::size_t i = 0; i < input.touches.size(); ++i) {
    const ScreenPoint t = input.touches[i];
    drawBox({t.x - kTouchDX, t.y - kTouchDY, kTouchW, kTouchH}, std::to_string(i), kTouchText);
  }
  if (PadDevice* device = engine().platform().pad) {
    const RearPad pad = device->rearPad();
    if (pad.enabled) drawRearPad(pad);
  }
  // What this frame did not draw is hidden.
  for (std::size_t i = boxesUsed_; i < boxes_.size(); ++i) engine().setActive(boxes_[i], false);
  for (std::size_t i = linesUsed_; i < lines_.size(); ++i) engine().setActive(lines_[i], false);
}

}  // namespace gd::devtools
