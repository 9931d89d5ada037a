#pragma once
// The sound recipes: which notes, waves and envelopes make each clip of the game.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "audio/synth/reverb.h"
#include "audio/synth/tone.h"

namespace gd::synth {

// Struck bells, one after another `step` seconds apart, swept from left to right; each rings
// for `ring` seconds with a faint twelfth above it for shine.
struct Bells {
  std::span<const int8_t> notes;  // MIDI numbers
  float start = 0;
  float step = 0;
  float ring = 0;
  float gain = 0;
};

// `count` copies of `tone` at random times within `spread` seconds, of random strength, colour
// and side, thinning out towards the end (a crowd clapping).
struct Scatter {
  int count = 0;
  float spread = 0;
  uint32_t seed = 1;
  Tone tone;
};

struct EffectRecipe {
  std::string_view name;
  std::span<const Tone> tones;
  Bells bells;
  Scatter scatter;
  Echo echo;
};

struct Instrument {
  Wave wave = Wave::Sine;
  Adsr env;
  float gain = 0;
  float pan = 0;
};

// One bar of the harmony: the bass root and a three-note chord, as MIDI numbers.
struct Bar {
  int8_t bass;
  std::array<int8_t, 3> chord;
};

// A note `beats` long starting at `beat`. In a melody `pitch` is a MIDI number; in a bass
// pattern it is the interval above the bar's root.
struct Note {
  float beat;
  float beats;
  int8_t pitch;
};

// A looping background track. The pad holds each bar's chord; the bass plays its pattern under
// every bar; the arpeggio walks the chord an octave up in eighths (index 0-2 the chord notes,
// 3-5 the same an octave higher, -1 a rest); the melody runs over the whole loop.
struct Track {
  std::string_view name;
  float bpm;
  int beatsPerBar;
  std::span<const Bar> bars;
  std::span<const Note> melody;
  std::span<const Note> bassPattern;
  std::span<const int8_t> arpeggio;
  Instrument lead, pad, bass, arp;
  std::array<Echo, 2> room;
};

std::span<const EffectRecipe> effectRecipes();
std::span<const Track> musicTracks();

// Equal temperament, A4 (MIDI 69) = 440 Hz.
float midiHz(int note);

}  // namespace gd::synth
