// The window's sound as the device hears it: SDL's disk driver writes the mixer's output to a
// file, faster than real time, and that is compared with the clips themselves. Music is played
// through the mixer's music hook and effects on channels: both must come out sample for sample.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/synth/device_mix.h"
#include "audio/synth/synth.h"
#include "window/sdl_audio.h"

namespace gd {
namespace {

namespace fs = std::filesystem;

constexpr synth::DeviceFormat kDevice{44100, 2};

// The clip as the device should play it.
std::vector<int16_t> heard(std::string_view clip) {
  const synth::Pcm pcm = synth::synthesize(clip).value();
  std::vector<int32_t> sum(synth::deviceFrames(pcm, kDevice) * 2, 0);
  synth::addToDevice(pcm, kDevice, 0, sum.size() / 2, sum.data());
  return std::vector<int16_t>(sum.begin(), sum.end());
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::temp_directory_path() / ("gd-sdl-audio-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    // A millisecond a buffer of 1024 frames: about 23 times faster than real time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    log_.setEcho(false);
    audio_ = makeSdlAudio();
  }
  void TearDown() override {
    audio_.reset();
    SDL_Quit();
    fs::remove(file_);
  }

  void openAndMakeAll() {
    audio_->open(log_);
    while (audio_->poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Waits until the device has written `frames` more frames than now, however long a busy
  // machine makes that take: the disk driver writes every buffer it mixes.
  void playFor(std::size_t frames) {
    const auto want = written() + frames * 4;
    while (written() < want) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::uintmax_t written() const {
    std::error_code e;
    const auto n = fs::file_size(file_, e);
    return e ? 0 : n;
  }

  // Everything the device wrote, once it is closed.
  std::vector<int16_t> output() {
    audio_.reset();
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  fs::path file_;
  Log log_;
  std::unique_ptr<WindowAudio> audio_;
};

// The first frame from `from` on where `out` holds the first `count` samples of `clip`; npos
// when it holds them nowhere.
std::size_t find(const std::vector<int16_t>& out, const std::vector<int16_t>& clip,
                 std::size_t from, std::size_t count) {
  for (std::size_t at = from; at + count <= out.size(); at += 2) {
    if (std::equal(clip.begin(), clip.begin() + static_cast<std::ptrdiff_t>(count),
                   out.begin() + static_cast<std::ptrdiff_t>(at))) {
      return at;
    }
  }
  return std::string::npos;
}

bool silentFrom(const std::vector<int16_t>& out, std::size_t from) {
  return std::all_of(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                     [](int16_t s) { return s == 0; });
}

TEST_F(SdlAudioTest, LoopingTrackPlaysAsItsClipAndRoundAgain) {
  // Asked for before the sound opens, as the first screen does.
  const VoiceId music = audio_->start("bg_music2", true);
  openAndMakeAll();
  const std::vector<int16_t> track = heard("bg_music2");
  playFor(track.size() / 2 + 44100);
  EXPECT_TRUE(audio_->isPlaying(music));
  const std::vector<int16_t> out = output();
  const std::size_t start = find(out, track, 0, 4096);
  ASSERT_NE(start, std::string::npos);
  ASSERT_GE(out.size(), start + track.size() + 88200);
  EXPECT_TRUE(
      std::equal(track.begin(), track.end(), out.begin() + static_cast<std::ptrdiff_t>(start)));
  // Past the seam the track begins again.
  EXPECT_TRUE(std::equal(track.begin(), track.begin() + 88200,
                         out.begin() + static_cast<std::ptrdiff_t>(start + track.size())));
}

TEST_F(SdlAudioTest, EffectPlaysOnceAndEnds) {
  openAndMakeAll();
  const std::vector<int16_t> effect = heard("getcoin");
  const VoiceId coin = audio_->start("getcoin", false);
  playFor(effect.size() / 2 + 8192);
  EXPECT_FALSE(audio_->isPlaying(coin));
  const std::vector<int16_t> out = output();
  const std::size_t start = find(out, effect, 0, effect.size());
  ASSERT_NE(start, std::string::npos);
  EXPECT_TRUE(silentFrom(out, start + effect.size()));
}

TEST_F(SdlAudioTest, EffectPlayedBeforeItsTurnStillSounds) {
  audio_->open(log_);  // nothing made yet
  const VoiceId boom = audio_->start("explosion", false);
  EXPECT_TRUE(audio_->isPlaying(boom));
  const std::vector<int16_t> effect = heard("explosion");
  playFor(effect.size() / 2 + 8192);
  const std::vector<int16_t> out = output();
  EXPECT_NE(find(out, effect, 0, effect.size()), std::string::npos);
}

TEST_F(SdlAudioTest, StoppedTrackFallsSilentAndRestartsFromItsStartAfterAnother) {
  const VoiceId menu = audio_->start("bg_music", true);
  openAndMakeAll();
  playFor(4096);
  audio_->stop(menu);
  EXPECT_FALSE(audio_->isPlaying(menu));
  // Another track is made meanwhile and stopped again: the first is made anew when it returns.
  const VoiceId cave = audio_->start("bgmusic", true);
  while (audio_->poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  playFor(4096);
  audio_->release(cave);
  playFor(8192);
  const std::size_t silentAt = written() / 2;
  audio_->restart(menu);
  while (audio_->poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::vector<int16_t> track = heard("bg_music");
  playFor(44100);
  EXPECT_TRUE(audio_->isPlaying(menu));
  const std::vector<int16_t> out = output();
  const std::size_t again = find(out, track, silentAt, 44100);
  ASSERT_NE(again, std::string::npos);
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(silentAt) - 4096,
                          out.begin() + static_cast<std::ptrdiff_t>(silentAt),
                          [](int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace gd
