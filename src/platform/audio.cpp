#include "platform/audio.h"

namespace gd {
namespace {

// Bounded like the log: a long session that never asks for the started clips keeps only the
// latest ones, not every clip of every turn.
constexpr std::size_t kMostStarted = 1000;

void record(std::vector<std::string>& started, std::string_view clip) {
  if (started.size() >= kMostStarted) {
    started.erase(started.begin(), started.begin() + kMostStarted / 2);
  }
  started.emplace_back(clip);
}

}  // namespace

RecordingAudio::RecordingAudio(std::function<bool(std::string_view)> isClip)
    : isClip_(std::move(isClip)) {}

bool RecordingAudio::hasClip(std::string_view clip) const {
  return !clip.empty() && (!isClip_ || isClip_(clip));
}

VoiceId RecordingAudio::start(std::string_view clip, bool /*loop*/) {
  if (!hasClip(clip)) return 0;
  const VoiceId id = nextId_++;
  voices_.emplace(id, Voice{std::string(clip), true});
  record(started_, clip);
  return id;
}

void RecordingAudio::stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void RecordingAudio::restart(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.playing = true;
  record(started_, it->second.clip);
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
