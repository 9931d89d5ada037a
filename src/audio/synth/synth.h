#pragma once
// The game's sounds, made by code at start-up: every effect and music track is synthesised from a
// small recipe, so the game ships no recorded audio.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gd::synth {

// 16-bit PCM, ready for the audio device.
struct Pcm {
  int sampleRate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;  // interleaved
  bool loop = false;
};

// Every clip the game can play: effects and music tracks.
std::vector<std::string_view> clipNames();

// The clip of that name, or nothing when the game has no such clip. The same name always gives
// the same samples.
std::optional<Pcm> synthesize(std::string_view clip);

// True for the looping background tracks.
bool isMusic(std::string_view clip);

}  // namespace gd::synth
