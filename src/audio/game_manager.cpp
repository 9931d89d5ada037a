/*
 * Plays music and sound effects through the MusicScript on the "music" view, and runs the startup
 * load of the profile. A Session service makes the one facade on first request and drops it when
 * its engine goes. The player is looked up anew for each call, so everything here copes with its
 * absence. What is playing is kept as source ids plus the names they were started by.
 */
#include "audio/game_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "profile/game_data.h"
#include "profile/keys.h"

namespace gd {

GameManager::Session::Session(Engine& engine, GameData& profile)
    : engine_(&engine), profile_(&profile) {}

GameManager::Session::~Session() = default;

GameManager* GameManager::Session::facade() {
  if (!facade_) {
    // Stored before initSth runs, so a request for the facade from within that setup gets this
    // object instead of making a second.
    facade_.reset(new GameManager(*this));
    facade_->initSth();
  }
  return facade_.get();
}

GameManager* GameManager::of(const Behaviour& behaviour) {
  return behaviour.service<Session>().facade();
}

GameManager* GameManager::of(Engine& engine) {
  return engine.services().get<Session>().facade();
}

void GameManager::playerGone(Engine& engine) {
  Session* bound = engine.services().find<Session>();
  // Only the engine this session is bound to may unbind it. A repeated call finds engine_ null and
  // returns.
  if (!bound || bound->engine_ != &engine) return;
  bound->engine_ = nullptr;
  bound->facade_.reset();
}

void GameManager::initSth() {
  music = getObjectByName("music");
  initInterestitial();
  showInterestitial(false);
  showBanner();
}

ViewId GameManager::getObjectByName(std::string_view objname) const {
  return engine_ ? engine_->find(objname) : ViewId{};
}

MusicScript* GameManager::player() const {
  return engine_ ? engine_->behaviour<MusicScript>(music) : nullptr;
}

std::string_view GameManager::loadClip(std::string_view name) const {
  AudioBackend* audio = engine_ ? engine_->platform().audio : nullptr;
  // The result views the caller's own characters, so it lives no longer than name does; it is
  // empty for an unknown clip or without an audio backend.
  return audio && audio->hasClip(name) ? name : std::string_view();
}

bool GameManager::present(AudioSource source) const {
  MusicScript* p = player();
  return p && p->isPresent(source);
}

void GameManager::playMusic(std::string_view str, bool isforce) {
  if (!isforce && present(bgMusic) && musicName == str) return;
  MusicScript* p = player();
  if (!p) return;
  const std::string_view clip = loadClip(str);
  // Zero means music may play. The test stands before the stop, so a call made with music off
  // leaves the current source alone.
  if (profile_.isSoundOn != 0) return;
  if (present(bgMusic)) p->stop(bgMusic);
  const AudioSource source = p->PlayAudioClip(clip, true);
  // Only names that start with "bg" are remembered, and these are what the early return above and
  // stopBGMusic go by.
  if (str.starts_with("bg")) {
    bgMusic = source;
    musicName = std::string(str);
  }
}

AudioSource GameManager::playSfx(std::string_view str) {
  MusicScript* p = player();
  if (!p) return 0;
  const std::string_view clip = loadClip(str);
  if (profile_.isSfxOn != 0) return 0;
  const AudioSource source = p->PlayAudioClip(clip, false);
  if (!source) return 0;
  // The mark decides whether the source joins currentSFX, not whether the sound plays. stopMusic
  // with this name sets it back to 0, so the next play is listed again.
  auto mark = sfxdic.find(str);
  if (mark != sfxdic.end() && mark->second == 1) return source;
  currentSFX.push_back(source);
  sfxdic[std::string(str)] = 1;
  return source;
}

void GameManager::stopMusic(std::string_view name) {
  MusicScript* p = player();
  if (!p) return;
  // Returns right after a stop, so the loop never goes on through a list that stopping may have
  // changed. An empty name stops just the first source.
  for (const MusicScript::Source& s : p->sources()) {
    if (name.empty()) {
      p->stop(s.id);
      return;
    }
    if (!s.clip.empty() && s.clip == name) {
      p->stop(s.id);
      auto mark = sfxdic.find(name);
      if (mark != sfxdic.end()) mark->second = 0;
      return;
    }
  }
}

void GameManager::stopBGMusic() {
  if (!present(bgMusic)) return;
  // present() was true, which already proves that player() is not null.
  player()->stop(bgMusic);
  musicName.clear();
}

void GameManager::stopAllSFX() {
  if (MusicScript* p = player()) {
    for (AudioSource s : currentSFX) {
      if (p->isPresent(s)) p->stop(s);
    }
  }
  currentSFX.clear();
  sfxdic.clear();
}

void GameManager::init() {
  if (inited) return;
  GameData& data = profile_;
  data.loadAtStartup();
  if (engine_) {
    // The stored level scores, summed as the level stars are read; only logged.
    int64_t levelScores = 0;
    if (const PrefStore* prefs = engine_->platform().prefs) {
      // Levels count from 0, and one with no stored score adds 0.
      for (int32_t i = 0; i < GameData::totalLevel; ++i) {
        levelScores += prefs->GetInt(keys::levelScore(i), 0);
      }
    }
    engine_->log().info("bestScore is:" + std::to_string(levelScores));
    engine_->log().info("current passed level = " + std::to_string(data.levelPassed));
  }
  initGameCenter();
  inited = true;
}

void GameManager::initGameCenter() {
  if (session_.gameCenterSignIn && engine_) session_.gameCenterSignIn(*engine_);
}

void GameManager::onTransactionsRestored(bool) {
  if (engine_) engine_->log().info("Transactions restored.");
}

}  // namespace gd
