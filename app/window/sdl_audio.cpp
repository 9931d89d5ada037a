#include "window/sdl_audio.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/synth/device_mix.h"
#include "audio/synth/final_mix.h"
#include "audio/synth/synth.h"

namespace gd {
namespace {

// More than the player ever keeps alive: up to 45 one-shots between trims, plus the music. A
// voice beyond them stays silent, so the audio thread's work has a bound.
constexpr std::size_t kMostVoices = 64;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;
// Without threads (the browser build) an async task would never start, and the future that
// waits for it would wait for ever: there a clip is made on the calling thread.
#ifdef __EMSCRIPTEN__
constexpr std::launch kClipPolicy = std::launch::deferred;
#else
constexpr std::launch kClipPolicy = std::launch::async | std::launch::deferred;
#endif

// Clips are made one at a time, so only one clip's synthesis buffers are ever alive. Effects
// are all made soon after the sound opens (together they are a few megabytes, and one that is
// played before its turn is made on the spot, a millisecond or two). A music track is made when
// it is first played and let go when another track is made while no voice plays it: a track
// converted to the device's format would be four times its size, so tracks stay in their own
// format. Every voice is mixed on the device's thread, converted as it plays where its clip is
// not in the device's format: the game's own mixer, so no sound library beside SDL is loaded.
class SdlAudio : public WindowAudio {
 public:
  SdlAudio() {
    for (std::string_view name : synth::clipNames()) {
      auto [it, added] = clips_.try_emplace(std::string(name));
      it->second.name = it->first;
      it->second.music = synth::isMusic(name);
    }
  }

  ~SdlAudio() override {
    if (!device_) return;           // a clip still being made is waited for as job_ goes
    SDL_CloseAudioDevice(device_);  // the device's thread has stopped once this returns
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool hasClip(std::string_view clip) const override { return clips_.find(clip) != clips_.end(); }

  VoiceId start(std::string_view clip, bool loop) override {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    const VoiceId id = nextId_++;
    Voice& v = voices_[id];
    v.clip = &it->second;
    v.loop = loop;
    v.playing = true;
    play(id, v);
    return id;
  }

  void stop(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    halt(id, it->second);
    it->second.playing = false;
  }

  void restart(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    halt(id, it->second);
    it->second.playing = true;
    play(id, it->second);
  }

  bool isPlaying(VoiceId id) const override {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.playing) return false;
    const Voice& v = it->second;
    // Without a device a voice sounds until it is stopped, as nothing could end it; nor can
    // one whose clip is still being made.
    if (!device_ || !v.clip->made) return true;
    if (!v.streamed) return false;
    std::lock_guard lock(streamsMutex_);
    return std::any_of(streams_.begin(), streams_.end(),
                       [id](const Stream& s) { return s.voice == id; });
  }

  void release(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    halt(id, it->second);
    voices_.erase(it);
  }

 private:
  struct Clip {
    std::string_view name;  // the key it is kept under
    bool music = false;
    bool made = false;    // the samples are in (or could not be made)
    bool queued = false;  // waiting to be made, or being made
    synth::Pcm pcm;       // the clip's own format
  };
  struct Voice {
    Clip* clip = nullptr;
    bool loop = false;
    bool playing = false;
    bool streamed = false;  // handed to the device's thread
  };
  using Stream = synth::Stream;

  void open(Log& log) override {
    if (opened_) return;
    opened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log.warn(std::string("no sound: ") + SDL_GetError() + "; the game runs silent");
      return silence();
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::string_view(driver) == "dummy") {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      log.info("no sound: the dummy audio driver is in use; the game runs silent");
      return silence();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kDeviceChannels;
    wanted.samples = kChunkFrames;
    wanted.callback = &SdlAudio::mix;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes, so the mix is always
    // the format asked for.
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (!device_) {
      log.warn(std::string("no sound device: ") + SDL_GetError() + "; the game runs silent");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return silence();
    }
    format_ = {got.freq, got.channels};
    mix_ = synth::FinalMix(format_);
#if defined(__GLIBC__)
    // Each clip's synthesis buffers are large and gone a moment later. Once one such block is
    // freed glibc raises its mmap threshold past it and serves the next from the heap, which
    // is left full of holes; a fixed threshold gives them back as they go (2 MB of peak).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // Music asked for before the sound opened is already first in the queue.
    for (auto& [name, clip] : clips_) {
      if (!clip.music) want(clip);
    }
    SDL_PauseAudioDevice(device_, 0);
    log.info("sound: " + std::string(driver ? driver : "?") + ", " + std::to_string(got.freq) +
             " Hz, " + std::to_string(clips_.size()) + " clips");
  }

  // No device: every clip counts as made, and silent.
  void silence() {
    for (auto& [name, clip] : clips_) clip.made = true;
  }

  bool poll() override {
    if (!device_) return false;
    if (job_.valid()) {
      // A clip that could not be made on a thread is made here, one a call.
      if (job_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return true;
      finishJob();
    }
    startJob();
    return job_.valid();
  }

  // Queues the clip to be made; `first` puts it before every other.
  void want(Clip& clip, bool first = false) {
    if (clip.made || clip.queued) return;
    clip.queued = true;
    if (first) {
      queue_.push_front(&clip);
    } else {
      queue_.push_back(&clip);
    }
  }

  void startJob() {
    if (job_.valid() || queue_.empty()) return;
    jobClip_ = queue_.front();
    queue_.pop_front();
    const std::string name(jobClip_->name);
    job_ =
        std::async(kClipPolicy, [name] { return synth::synthesize(name).value_or(synth::Pcm{}); });
  }

  void finishJob() {
    Clip& clip = *jobClip_;
    jobClip_ = nullptr;
    install(clip, job_.get());
  }

  // An effect played before its turn: made now, so it still starts in this frame.
  void makeNow(Clip& clip) {
    if (jobClip_ == &clip) return finishJob();
    queue_.erase(std::remove(queue_.begin(), queue_.end(), &clip), queue_.end());
    install(clip, synth::synthesize(clip.name).value_or(synth::Pcm{}));
  }

  // The clip's samples are in: music that should be sounding by now starts.
  void install(Clip& clip, synth::Pcm pcm) {
    if (clip.music) letGoOfIdleMusic();
    clip.pcm = std::move(pcm);
    clip.made = true;
    clip.queued = false;
    for (auto& [id, v] : voices_) {
      if (v.clip == &clip && v.playing && v.loop && !v.streamed) play(id, v);
    }
  }

  // Tracks no voice plays are dropped before another is made; one is made again if it is
  // played again.
  void letGoOfIdleMusic() {
    for (auto& named : clips_) {
      Clip& clip = named.second;  // not a structured binding: the lambda below captures it
      if (!clip.music || !clip.made) continue;
      const bool heard = std::any_of(voices_.begin(), voices_.end(), [&](const auto& voice) {
        return voice.second.clip == &clip && voice.second.playing;
      });
      if (heard) continue;
      clip.pcm = synth::Pcm{};
      clip.made = false;
    }
  }

  void play(VoiceId id, Voice& v) {
    v.streamed = false;
    Clip& clip = *v.clip;
    // Music starts once it is made, even when asked for before the sound opened.
    if (!clip.made && clip.music) return want(clip, true);
    if (!device_) return;
    if (!clip.made) makeNow(clip);
    const std::size_t frames = synth::deviceFrames(clip.pcm, format_);
    if (frames == 0) return;
    std::lock_guard lock(streamsMutex_);
    if (streams_.size() >= kMostVoices) return;
    streams_.push_back({id, &clip.pcm, 0, frames, v.loop});
    v.streamed = true;
  }

  void halt(VoiceId id, Voice& v) {
    if (v.streamed) {
      std::lock_guard lock(streamsMutex_);
      std::erase_if(streams_, [id](const Stream& s) { return s.voice == id; });
    }
    v.streamed = false;
  }

  // The device's callback, on its own thread: every sounding voice summed, then limited so
  // that the loudest moments are turned down instead of clipping. A one-shot that ends is
  // dropped.
  static void SDLCALL mix(void* self, Uint8* bytes, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const auto channels = static_cast<std::size_t>(audio.format_.channels);
    const std::size_t frames = static_cast<std::size_t>(length) / (channels * sizeof(int16_t));
    std::lock_guard lock(audio.streamsMutex_);
    audio.mix_.render(audio.streams_, frames, reinterpret_cast<int16_t*>(bytes));
  }

  bool opened_ = false;
  SDL_AudioDeviceID device_ = 0;  // 0: no sound
  synth::DeviceFormat format_;
  synth::FinalMix mix_{format_};  // made again with the device's format once it opens
  std::map<std::string, Clip, std::less<>> clips_;
  std::deque<Clip*> queue_;  // clips waiting to be made, the next first
  Clip* jobClip_ = nullptr;  // the clip being made
  std::future<synth::Pcm> job_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  mutable std::mutex streamsMutex_;  // guards streams_, shared with the device's thread
  std::vector<Stream> streams_;
};

}  // namespace

std::unique_ptr<WindowAudio> makeSdlAudio() {
  return std::make_unique<SdlAudio>();
}

}  // namespace gd
