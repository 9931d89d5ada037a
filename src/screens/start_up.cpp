/*
 * Runs the chain of scenes from launch to the main menu, each controller opening the next scene by
 * name from its start or after a timed wait. On a first run the comic plays to its end or to a
 * skip, then goes through Loading to startscene and mainMenu; otherwise Comic::start goes straight
 * to startscene. The strip, the voice and the skip controls ask comicPassedBy in their own start,
 * so the comic's start has to run before theirs for them to stay out.
 */
#include "screens/start_up.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/pref_store.h"
#include "profile/keys.h"
#include "screens/screen_ops.h"

namespace gd {
namespace {

void keepAwake(Engine& engine) {
  if (Device* device = engine.platform().device) device->keepAwake();
}

}  // namespace

bool firstRun(const PrefStore& prefs) {
  return !prefs.HasKey(keys::kIntroSeen) && prefs.GetString(keys::kJewMap).empty();
}

void Comic::start() {
  PrefStore* prefs = engine().platform().prefs;
  // Without preferences there is no telling whether the comic was seen, so it plays.
  if (prefs && !firstRun(*prefs)) {
    passedBy_ = true;
    // Nothing of the comic is drawn on the way past it: the menu's own cover opens from black.
    for (ViewId id : engine().views().all()) {
      // Switching off the roots is enough, as their children go unseen with them; persistent views
      // are spared because they live on in the next scene.
      if (View* v = engine().get(id); v && !v->parent() && !v->persistent) v->active = false;
    }
    engine().loadScene("startscene");
    return;
  }
  // Seen once it opens: a player who closes the game during the comic is not shown it again.
  if (prefs) prefs->SetInt(keys::kIntroSeen, 1);
  after(
      kComicSeconds, [this] { engine().loadScene("Loading"); }, Clock::Steady);
}

bool comicPassedBy(Engine& engine) {
  const Comic* comic = engine.findBehaviour<Comic>();
  return comic && comic->passedBy();
}

void Comic::update() {
  keepAwake(engine());
}

SkipActive::SkipActive() {
  operation("GotoMenu", [this](const Invocation&) { GotoMenu(); });
}

void SkipActive::start() {
  Maskbtn = engine().need("Maskbtn");
  Skipbtn = engine().need("Skipbtn");
  Voice = engine().need("Voice");
  if (comicPassedBy(engine())) return;
  screens::show(engine(), Maskbtn, true);
  screens::show(engine(), Skipbtn, true);
}

void SkipActive::GotoMenu() {
  screens::show(engine(), Voice, false);
  if (ComicVoice* voice = engine().behaviour<ComicVoice>(Voice)) voice->silence();
  engine().loadScene("Loading");
}

void LevelLoader::start() {
  // A zero wait ends in the next frame, so the loading screen is drawn once before it goes.
  after(
      0, [this] { engine().loadScene("startscene"); }, Clock::Steady);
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
    // Two 0.8 s fades are the least a panel gets, so its fade in is over before its fade out
    // starts: a layout that asks for 1 gets 1.6.
    seconds_ = std::max(2 * kFadeSeconds, it->get<double>());
  }
}

void ComicStrip::start() {
  if (comicPassedBy(engine())) return;
  for (const std::string& name : panels_) {
    if (View* v = engine().get(engine().find(name))) {
      // Panels start clear as well as inactive, because fadeAlpha tweens from the alpha it finds.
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
  after(
      seconds_,
      [this, panel, index] {
        // The old panel fades out while the next fades in. Four panels at 34 s would begin at 0,
        // 34, 68 and 102 s, the fourth still up when the comic's 139 s are over.
        screens::fadeAlpha(engine(), panel, 0, kFadeSeconds,
                           [this, panel] { screens::show(engine(), panel, false); });
        showPanel(index + 1);
      },
      Clock::Steady);
}

void ComicVoice::configure(const LayoutParams& params) {
  clip_ = params.value("clip", clip_);
}

void ComicVoice::start() {
  if (comicPassedBy(engine())) return;
  if (AudioBackend* audio = engine().platform().audio) voice_ = audio->start(clip_, true);
}

void ComicVoice::onDestroy() {
  silence();
}

void ComicVoice::silence() {
  if (AudioBackend* audio = engine().platform().audio; audio && voice_) audio->release(voice_);
  // Zero stands for no voice, so the onDestroy that follows a skip does not release it a second
  // time.
  voice_ = 0;
}

}  // namespace gd
