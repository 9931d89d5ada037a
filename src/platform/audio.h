#pragma once
// Audio playback as the game sees it: clips found by name, and voices (playing sources) that
// loop or play once, can be stopped, restarted from the start and released.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gd {

using VoiceId = uint32_t;  // 0 means none

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool hasClip(std::string_view clip) const = 0;
  // Starts a new voice of the clip; 0 when there is no such clip.
  virtual VoiceId start(std::string_view clip, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void restart(VoiceId voice) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
  // The voice is gone for good; its id is not used again.
  virtual void release(VoiceId voice) = 0;
};

// No sound at all; remembers the clips that started, for tests and the headless driver (the
// latest thousand or so between drains).
class RecordingAudio : public AudioBackend {
 public:
  // isClip tells which names are clips; without it every name is one.
  explicit RecordingAudio(std::function<bool(std::string_view)> isClip = {});

  bool hasClip(std::string_view clip) const override;
  VoiceId start(std::string_view clip, bool loop) override;
  void stop(VoiceId voice) override;
  void restart(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  void release(VoiceId voice) override;

  // Clips started (or restarted) since the last drain, in order.
  std::vector<std::string> drainStarted();
  const std::vector<std::string>& started() const { return started_; }
  std::size_t liveVoices() const { return voices_.size(); }

 private:
  struct Voice {
    std::string clip;
    bool playing = false;
  };
  std::function<bool(std::string_view)> isClip_;
  std::unordered_map<VoiceId, Voice> voices_;  // live voices only: a long run stays small
  VoiceId nextId_ = 1;
  std::vector<std::string> started_;
};

}  // namespace gd
