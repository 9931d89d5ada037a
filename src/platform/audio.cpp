#include "platform/audio.h"

namespace gd {

RecordingAudio::RecordingAudio(std::function<bool(std::string_view)> isClip)
    : isClip_(std::move(isClip)) {}

bool RecordingAudio::hasClip(std::string_view clip) const {
  return !clip.empty() && (!isClip_ || isClip_(clip));
}

VoiceId RecordingAudio::start(std::string_view clip, bool /*loop*/) {
  if (!hasClip(clip)) return 0;
  const VoiceId id = nextId_++;
  voices_.emplace(id, Voice{std::string(clip), true});
  started_.emplace_back(clip);
  return id;
}

void RecordingAudio::stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void RecordingAudio::restart(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.playing = true;
  started_.push_back(it->second.clip);
}

bool RecordingAudio::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing;
}

void RecordingAudio::release(VoiceId voice) {
  voices_.erase(voice);
}

std::vector<std::string> RecordingAudio::drainStarted() {
  std::vector<std::string> out;
  out.swap(started_);
  return out;
}

}  // namespace gd
