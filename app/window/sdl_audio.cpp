#include "window/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/synth/synth.h"

namespace gd {
namespace {

// More than the player ever keeps alive: up to 45 one-shots between trims, plus the music.
constexpr int kChannels = 64;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;

// The clip's samples in the device's format; nothing when SDL cannot convert them.
std::vector<Uint8> toDevice(const synth::Pcm& pcm, SDL_AudioFormat format, int channels, int rate) {
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, format,
                         static_cast<Uint8>(channels), rate);
  if (!stream) return {};
  std::vector<Uint8> out;
  const int bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  if (SDL_AudioStreamPut(stream, pcm.samples.data(), bytes) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  }
  SDL_FreeAudioStream(stream);
  return out;
}

class SdlAudio : public AudioBackend {
 public:
  explicit SdlAudio(Log& log) {
    for (std::string_view name : synth::clipNames()) clips_[std::string(name)];
    open(log);
  }

  ~SdlAudio() override {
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
    // Without a device a voice sounds until it is stopped, as nothing could end it.
    if (!device_) return true;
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
    std::vector<Uint8> samples;  // device format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    const Clip* clip = nullptr;
    bool loop = false;
    bool playing = false;
    int channel = -1;  // the mixer channel it was last given; valid while it owns it
  };

  void open(Log& log) {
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
    device_ = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
    int loaded = 0;
    for (auto& [name, clip] : clips_) {
      const std::optional<synth::Pcm> pcm = synth::synthesize(name);
      if (pcm) clip.samples = toDevice(*pcm, format, channels, rate);
      if (clip.samples.empty()) continue;
      clip.chunk = Mix_QuickLoad_RAW(clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
      if (clip.chunk) ++loaded;
    }
    log.info("sound: " + std::string(driver ? driver : "?") + ", " + std::to_string(rate) +
             " Hz, " + std::to_string(loaded) + " clips");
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

  bool device_ = false;
  std::map<std::string, Clip, std::less<>> clips_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwner_;  // the voice each channel plays for, 0 for none
  VoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudio(Log& log) {
  return std::make_unique<SdlAudio>(log);
}

}  // namespace gd
