#pragma once
// musicScript: the audio player on the persistent view "music". It owns every audio source of
// the game: looping sources are reused by clip name (one per music track), every one-shot effect
// gets a fresh source, and a loop that looks every 0.1 s of game time destroys the 15 oldest
// one-shot sources once more than 30 are alive. The back key is each screen's own (BackKey).

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace gd {

// An audio source made by the player: a handle to one backend voice; 0 is none. Handles are
// never reused, so a destroyed source is simply one the player no longer holds.
using AudioSource = VoiceId;

class MusicScript : public Behaviour {
 public:
  enum class Rolloff { Linear };
  // One source and how it was set up. The game draws in 2D with no listener, so the distance
  // settings are kept as set up but do not change the loudness.
  struct Source {
    AudioSource id = 0;
    std::string clip;
    bool loop = false;
    float minDistance = 1.0f;
    float maxDistance = 50.0f;
    Rolloff rolloff = Rolloff::Linear;
    Vec3 position;
  };

  static constexpr double kTrimSeconds = 0.1;
  static constexpr std::size_t kMaxOneShots = 30;
  static constexpr int kTrimCount = 15;

  void start() override;
  void onDestroy() override;

  // Plays `clip` ("" is no clip): a looping clip restarts its existing source when it has one;
  // otherwise a new source is added. Returns the source, or 0 for no clip.
  AudioSource PlayAudioClip(std::string_view clip, bool isloop);
  void didCacheInterstitialEvent(std::string_view location);

  // The sources of this object in the order they were added.
  const std::vector<Source>& sources() const { return sources_; }
  const std::vector<AudioSource>& asgroups() const { return asgroups_; }
  bool isPresent(AudioSource source) const;
  void stop(AudioSource source);

  bool canRecycle = false;
  // Kept by the session's one player, so a second session or a test starts without it.
  bool CBisCached = false;

 private:
  AudioBackend* backend() const;
  void trimLoop();
  void destroySource(AudioSource source);

  std::vector<Source> sources_;
  std::vector<AudioSource> asgroups_;  // live one-shot sources, oldest first
};

}  // namespace gd
