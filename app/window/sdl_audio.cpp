#include "window/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/synth/synth.h"

namespace gd {
namespace {

// More than the player ever keeps alive: up to 45 one-shots between trims, plus the music.
constexpr int kChannels = 64;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;
// Without threads (the browser build) an async task would never start, and the future that
// waits for it would wait for ever: there every clip is made on the calling thread.
#ifdef __EMSCRIPTEN__
constexpr std::launch kClipPolicy = std::launch::deferred;
#else
constexpr std::launch kClipPolicy = std::launch::async | std::launch::deferred;
#endif

// The clip's 16-bit samples at the device's rate and channel count. Rates are matched by
// linear interpolation in 16.16 fixed point (the game's clips are 22050 or 44100 Hz, so it is at
// most a doubling, and the music takes most of the start-up); mono goes to every output channel,
// stereo to the first two.
std::vector<int16_t> toDevice(const synth::Pcm& pcm, int channels, int rate) {
  const int in = pcm.channels;
  if (in < 1 || channels < 1 || rate < 1 || pcm.sampleRate < 1) return {};
  const std::size_t inCh = static_cast<std::size_t>(in), outCh = static_cast<std::size_t>(channels);
  const std::size_t frames = pcm.samples.size() / inCh;
  if (frames == 0) return {};
  const uint64_t step = (static_cast<uint64_t>(pcm.sampleRate) << 16) / static_cast<uint64_t>(rate);
  const std::size_t outFrames =
      static_cast<std::size_t>((static_cast<uint64_t>(frames) << 16) / step);
  std::vector<int16_t> out(outFrames * outCh, 0);
  const std::size_t filled = in == 1 ? outCh : std::min(inCh, outCh);
  const int16_t* src = pcm.samples.data();
  for (std::size_t f = 0; f < outFrames; ++f) {
    const uint64_t at = static_cast<uint64_t>(f) * step;
    const std::size_t i0 = static_cast<std::size_t>(at >> 16);
    const std::size_t i1 = std::min(i0 + 1, frames - 1);
    const int32_t t = static_cast<int32_t>(at & 0xFFFF);
    for (std::size_t c = 0; c < filled; ++c) {
      const std::size_t from = in == 1 ? 0 : c;
      const int32_t a = src[i0 * inCh + from];
      const int32_t b = src[i1 * inCh + from];
      out[f * outCh + c] = static_cast<int16_t>(a + (((b - a) * t) >> 16));
    }
  }
  return out;
}

class SdlAudio : public WindowAudio {
 public:
  SdlAudio() {
    for (std::string_view name : synth::clipNames()) clips_[std::string(name)];
  }

  ~SdlAudio() override {
    jobs_.clear();  // waits for the clips being made
    if (!device_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) {
      if (clip.chunk) Mix_FreeChunk(clip.chunk);  // the samples stay ours to free
    }
    Mix_CloseAudio();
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
    // Without a device a voice sounds until it is stopped, as nothing could end it; nor can
    // one whose clip is still being made.
    if (!device_ || !it->second.clip->made) return true;
    return owns(id, it->second) && Mix_Playing(it->second.channel);
  }

  void release(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    halt(id, it->second);
    voices_.erase(it);
  }

 private:
  struct Clip {
    std::vector<int16_t> samples;  // device format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
    bool made = false;  // the samples are in (or could not be made)
  };
  struct Job {
    Clip* clip;
    std::future<std::vector<int16_t>> samples;
  };
  struct Voice {
    const Clip* clip = nullptr;
    bool loop = false;
    bool playing = false;
    int channel = -1;  // the mixer channel it was last given; valid while it owns it
  };

  void open(Log& log) override {
    if (opened_) return;
    opened_ = true;
    for (auto& [name, clip] : clips_) clip.made = true;  // silent until the device opens
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log.warn(std::string("no sound: ") + SDL_GetError() + "; the game runs silent");
      return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::string_view(driver) == "dummy") {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      log.info("no sound: the dummy audio driver is in use; the game runs silent");
      return;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kChunkFrames) != 0) {
      log.warn(std::string("no sound device: ") + Mix_GetError() + "; the game runs silent");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS) {
      // SDL_mixer keeps the format it was asked for and converts on its side; anything else
      // would be a mixer we do not know how to feed.
      log.warn("no sound: the device wants an unknown sample format; the game runs silent");
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    device_ = true;
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
    // Each clip is made and converted on a thread of its own: the recipes are pure, and the
    // long music tracks would otherwise add up.
    for (auto& [name, clip] : clips_) {
      clip.made = false;
      const std::string* n = &name;
      jobs_.push_back({&clip, std::async(kClipPolicy, [n, channels, rate] {
                         const std::optional<synth::Pcm> pcm = synth::synthesize(*n);
                         return pcm ? toDevice(*pcm, channels, rate) : std::vector<int16_t>{};
                       })});
    }
    log.info("sound: " + std::string(driver ? driver : "?") + ", " + std::to_string(rate) +
             " Hz, " + std::to_string(jobs_.size()) + " clips");
  }

  bool poll() override {
    // Where the clips cannot be made on threads, one is made per call.
    bool madeOneHere = false;
    for (auto job = jobs_.begin(); job != jobs_.end();) {
      const auto status = job->samples.wait_for(std::chrono::seconds(0));
      if (status == std::future_status::timeout ||
          (status == std::future_status::deferred && std::exchange(madeOneHere, true))) {
        ++job;
        continue;
      }
      install(*job->clip, job->samples.get());
      job = jobs_.erase(job);
    }
    return !jobs_.empty();
  }

  // The clip's samples are in: music that should be sounding by now starts.
  void install(Clip& clip, std::vector<int16_t> samples) {
    clip.samples = std::move(samples);
    clip.made = true;
    if (!clip.samples.empty()) {
      clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                     static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    }
    for (auto& [id, v] : voices_) {
      if (v.clip == &clip && v.playing && v.loop && v.channel < 0) play(id, v);
    }
  }

  bool owns(VoiceId id, const Voice& v) const {
    return v.channel >= 0 && channelOwner_[static_cast<std::size_t>(v.channel)] == id;
  }

  void play(VoiceId id, Voice& v) {
    v.channel = -1;
    if (!device_ || !v.clip->chunk) return;
    // A free channel, or none when every channel is busy: then this voice stays silent.
    const int channel = Mix_PlayChannel(-1, v.clip->chunk, v.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    v.channel = channel;
  }

  void halt(VoiceId id, Voice& v) {
    if (device_ && owns(id, v)) {
      Mix_HaltChannel(v.channel);
      channelOwner_[static_cast<std::size_t>(v.channel)] = 0;
    }
    v.channel = -1;
  }

  bool opened_ = false;
  bool device_ = false;
  std::map<std::string, Clip, std::less<>> clips_;
  std::list<Job> jobs_;  // clips still being made
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwner_;  // the voice each channel plays for, 0 for none
  VoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<WindowAudio> makeSdlAudio() {
  return std::make_unique<SdlAudio>();
}

}  // namespace gd
