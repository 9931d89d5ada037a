#include "screens/start_up.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/layout_params.h"
#include "screens/screen_ops.h"

namespace gd {
namespace {

void keepAwake(Engine& engine) {
  if (Device* device = engine.platform().device) device->keepAwake();
}

}  // namespace

void Comic::start() {
  after(kComicSeconds, [this] { engine().loadScene("Loading"); });
}

void Comic::update() {
  keepAwake(engine());
}

SkipActive::SkipActive() {
  operation("ActiveSkip", [this](const Invocation&) { ActiveSkip(); });
  operation("GotoMenu", [this](const Invocation&) { GotoMenu(); });
}

void SkipActive::start() {
  Maskbtn = engine().need("Maskbtn");
  Skipbtn = engine().need("Skipbtn");
  Voice = engine().need("Voice");
  screens::show(engine(), Maskbtn, false);
  screens::show(engine(), Skipbtn, false);
  after(kFirstMaskSeconds, [this] { offerMask(); });
}

void SkipActive::offerMask() {
  screens::show(engine(), Maskbtn, true);
  screens::show(engine(), Skipbtn, false);
}

void SkipActive::ActiveSkip() {
  screens::show(engine(), Maskbtn, false);
  screens::show(engine(), Skipbtn, true);
  after(kSkipShownSeconds, [this] { offerMask(); });
}

void SkipActive::GotoMenu() {
  screens::show(engine(), Voice, false);
  engine().loadScene("Loading");
}

void UNActive::start() {
  Maskbtngrp = engine().need("Maskbtngrp");
  screens::show(engine(), Maskbtngrp, true);
  after(kGroupSeconds, [this] { screens::show(engine(), Maskbtngrp, false); });
}

void LevelLoader::start() {
  FinalFade = engine().need("FinalFade");
  screens::show(engine(), FinalFade, false);
  // The closing cover falls over its last second instead of standing black.
  after(kFadeAt, [this] { screens::coverUp(engine(), FinalFade, 1, kLeaveAt - kFadeAt); });
  after(kLeaveAt, [this] { engine().loadScene("startscene"); });
}

void LevelLoader::update() {
  keepAwake(engine());
}

void StartSplash::start() {
  engine().markPersistent(self());
  engine().loadScene("mainMenu");
}

void Quit::start() {
  if (Device* device = engine().platform().device) device->quit();
}

void StopSleep::update() {
  keepAwake(engine());
}

void ComicStrip::configure(const LayoutParams& params) {
  panels_ = screens::stringList(params, "panels");
  if (auto it = params.find("seconds"); it != params.end() && it->is_number()) {
    seconds_ = std::max(2 * kFadeSeconds, it->get<double>());
  }
}

void ComicStrip::start() {
  for (const std::string& name : panels_) {
    if (View* v = engine().get(engine().find(name))) {
      v->active = false;
      v->sprite.color.a = 0;
    }
  }
  showPanel(0);
}

void ComicStrip::showPanel(std::size_t index) {
  if (index >= panels_.size()) return;
  const ViewId panel = engine().find(panels_[index]);
  screens::fadeAlpha(engine(), panel, 1, kFadeSeconds, {});
  if (index + 1 == panels_.size()) return;  // the last picture stays until the comic ends
  after(seconds_, [this, panel, index] {
    screens::fadeAlpha(engine(), panel, 0, kFadeSeconds,
                       [this, panel] { screens::show(engine(), panel, false); });
    showPanel(index + 1);
  });
}

}  // namespace gd
