#include "platform/audio.h"

#include <algorithm>

namespace gd {

RecordingAudio::RecordingAudio(std::function<bool(std::string_view)> isClip)
    : isClip_(std::move(isClip)) {}

bool RecordingAudio::hasClip(std::string_view clip) const {
  return !clip.empty() && (!isClip_ || isClip_(clip));
}

VoiceId RecordingAudio::start(std::string_view clip, bool loop) {
  if (!hasClip(clip)) return 0;
  voices_.push_back({std::string(clip), loop, true, true});
  started_.emplace_back(clip);
  return static_cast<VoiceId>(voices_.size());
}

void RecordingAudio::stop(VoiceId voice) {
  if (voice >= 1 && voice <= voices_.size()) voices_[voice - 1].playing = false;
}

void RecordingAudio::restart(VoiceId voice) {
  if (voice < 1 || voice > voices_.size() || !voices_[voice - 1].live) return;
  voices_[voice - 1].playing = true;
  started_.push_back(voices_[voice - 1].clip);
}

bool RecordingAudio::isPlaying(VoiceId voice) const {
  if (voice < 1 || voice > voices_.size()) return false;
  const Voice& v = voices_[voice - 1];
  return v.live && v.playing;
}

void RecordingAudio::release(VoiceId voice) {
  if (voice >= 1 && voice <= voices_.size()) voices_[voice - 1] = Voice{};
}

std::vector<std::string> RecordingAudio::drainStarted() {
  std::vector<std::string> out;
  out.swap(started_);
  return out;
}

std::size_t RecordingAudio::liveVoices() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.live; }));
}

}  // namespace gd
