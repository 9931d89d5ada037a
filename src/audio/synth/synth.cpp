#include "audio/synth/synth.h"

#include <algorithm>

#include "audio/synth/recipes.h"
#include "audio/synth/sequencer.h"

namespace gd::synth {
namespace {

constexpr int kSampleRate = 44100;
// Music is long and soft, and start-up must stay quick: it is mixed in mono at half the rate,
// which its gentle timbres (nothing above a few kHz) lose nothing by.
constexpr int kMusicRate = 22050;
// Effects peak at -3 dBFS. Music is levelled by its average loudness, well below the effects,
// with its peaks kept under -9 dBFS.
constexpr float kEffectPeak = 0.70f;
constexpr float kMusicRms = 0.07f;
constexpr float kMusicPeak = 0.35f;

template <typename Recipe>
const Recipe* findByName(std::span<const Recipe> recipes, std::string_view clip) {
  for (const Recipe& r : recipes) {
    if (r.name == clip) return &r;
  }
  return nullptr;
}

float levelGain(float measured, float target) {
  return measured > 0 ? target / measured : 0.0f;
}

}  // namespace

std::vector<std::string_view> clipNames() {
  std::vector<std::string_view> names;
  for (const EffectRecipe& r : effectRecipes()) names.push_back(r.name);
  for (const Track& t : musicTracks()) names.push_back(t.name);
  return names;
}

bool isMusic(std::string_view clip) {
  return findByName(musicTracks(), clip) != nullptr;
}

std::optional<Pcm> synthesize(std::string_view clip) {
  if (const EffectRecipe* effect = findByName(effectRecipes(), clip)) {
    const MixBuffer buffer = renderEffect(*effect, kSampleRate);
    return toPcm(buffer, levelGain(measure(buffer).peak, kEffectPeak));
  }
  if (const Track* track = findByName(musicTracks(), clip)) {
    const MixBuffer buffer = renderTrack(*track, kMusicRate, true);
    const Loudness level = measure(buffer);
    const float gain = std::min(levelGain(level.rms, kMusicRms), levelGain(level.peak, kMusicPeak));
    Pcm pcm = toPcm(buffer, gain);
    pcm.loop = true;
    return pcm;
  }
  return std::nullopt;
}

}  // namespace gd::synth
