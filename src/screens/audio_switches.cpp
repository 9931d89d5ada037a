/*
 * Carries the two mute settings between the profile, the stored preferences and the views. A click
 * handler updates the profile, the sound and the store, but not the icons: they follow at the next
 * AudioIcons::refresh, which needs find to have run first.
 */
#include "screens/audio_switches.h"

#include "audio/game_manager.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "screens/screen_ops.h"

namespace gd::screens {
namespace {

void showPair(Engine& engine, int32_t setting, ViewId on, ViewId off) {
  if (setting != 0 && setting != 1) return;
  show(engine, on, setting == 0);
  show(engine, off, setting == 1);
}

void setSwitch(Engine& engine, std::string_view name, bool on) {
  // The flag is written directly on the view; when no view is found, nothing happens.
  if (View* v = engine.get(engine.find(name))) v->on = on;
}

}  // namespace

void AudioIcons::find(Engine& engine) {
  MusicOn = engine.need("MusicOn");
  MusicOff = engine.need("MusicOff");
  SoundOn = engine.need("SoundOn");
  SoundOff = engine.need("SoundOff");
}

void AudioIcons::refresh(Engine& engine) const {
  const GameData& data = engine.services().get<GameData>();
  showPair(engine, data.isSoundOn, MusicOn, MusicOff);
  showPair(engine, data.isSfxOn, SoundOn, SoundOff);
}

void setSwitchesFromProfile(Engine& engine) {
  const GameData& data = engine.services().get<GameData>();
  setSwitch(engine, "ToggleMusic", data.isSoundOn == 1);
  setSwitch(engine, "ToggleSfx", data.isSfxOn == 1);
}

void musicSwitched(Engine& engine, bool switchOn) {
  GameManager* audio = GameManager::of(engine);
  GameData& data = engine.services().get<GameData>();
  audio->playSfx("click");
  if (switchOn) {
    audio->stopMusic("");
    data.isSoundOn = 1;
  } else {
    // The setting is cleared before the music is asked for, so the profile already reads unmuted
    // when playMusic runs.
    data.isSoundOn = 0;
    audio->playMusic("bg_music", true);
  }
  if (PrefStore* prefs = engine.platform().prefs) prefs->SetInt(keys::kSound, data.isSoundOn);
}

void sfxSwitched(Engine& engine, bool switchOn) {
  GameData& data = engine.services().get<GameData>();
  if (switchOn) {
    data.isSfxOn = 1;
  } else {
    // Cleared before the click for the same reason, so the click falls under the new setting.
    data.isSfxOn = 0;
    GameManager::of(engine)->playSfx("click");
  }
  if (PrefStore* prefs = engine.platform().prefs) prefs->SetInt(keys::kSfx, data.isSfxOn);
}

}  // namespace gd::screens
