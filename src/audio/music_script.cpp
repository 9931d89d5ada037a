/*
 * Starts, reuses and releases the audio backend's voices and keeps a record of each. PlayAudioClip
 * adds to sources_, and one-shots also go into asgroups_, whose order tells the trim loop which to
 * destroy first. That loop begins in start(); onDestroy releases every voice, then has the facade
 * dropped.
 */
#include "audio/music_script.h"

#include <algorithm>

#include "audio/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gd {
AudioBackend* MusicScript::backend() const {
  return engine().platform().audio;
}

void MusicScript::start() {
  engine().markPersistent(self());
  asgroups_.clear();
  trimLoop();
}

void MusicScript::trimLoop() {
  after(
      kTrimSeconds,
      [this] {
        // With 31 one-shots the 15 oldest go and 16 stay; at exactly 30 nothing happens.
        // destroySource leaves asgroups_ alone, so the front entry is erased here.
        if (asgroups_.size() > kMaxOneShots) {
          for (int i = 0; i < kTrimCount && !asgroups_.empty(); ++i) {
            destroySource(asgroups_.front());
            asgroups_.erase(asgroups_.begin());
          }
        }
        // Each pass schedules the next, so trimming would end without this call.
        trimLoop();
      },
      Clock::Steady);
}

void MusicScript::onDestroy() {
  if (AudioBackend* audio = backend()) {
    for (const Source& s : sources_) audio->release(s.id);
  }
  sources_.clear();
  asgroups_.clear();
  // The facade's handles point into this player: without it nothing can play any more.
  GameManager::playerGone(engine());
}

AudioSource MusicScript::PlayAudioClip(std::string_view clip, bool isloop) {
  AudioBackend* audio = backend();
  if (clip.empty() || !audio) return 0;
  // stop() keeps a source's entry, so a stopped loop is found here and restarted instead of
  // getting a second voice.
  if (isloop) {
    for (const Source& s : sources_) {
      if (!s.clip.empty() && s.clip == clip) {
        audio->restart(s.id);
        return s.id;
      }
    }
  }
  const AudioSource id = audio->start(clip, isloop);
  if (!id) return 0;
  Source source;
  source.id = id;
  source.clip = std::string(clip);
  source.loop = isloop;
  source.position = engine().views().worldPosition(self());
  sources_.push_back(std::move(source));
  if (!isloop) asgroups_.push_back(id);
  return id;
}

bool MusicScript::isPresent(AudioSource source) const {
  return source && std::any_of(sources_.begin(), sources_.end(),
                               [source](const Source& s) { return s.id == source; });
}

void MusicScript::stop(AudioSource source) {
  // A zero or already destroyed handle fails this check and never reaches the backend.
  if (isPresent(source)) backend()->stop(source);
}

void MusicScript::destroySource(AudioSource source) {
  auto it = std::find_if(sources_.begin(), sources_.end(),
                         [source](const Source& s) { return s.id == source; });
  if (it == sources_.end()) return;
  backend()->release(source);
  sources_.erase(it);
}

void MusicScript::didCacheInterstitialEvent(std::string_view location) {
  engine().log().info("didCacheInterstitialEvent: " + std::string(location));
  CBisCached = true;
}

}  // namespace gd
