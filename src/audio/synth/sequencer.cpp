/*
 * Expands a recipe into a flat list of tones with absolute times, then mixes them into a buffer
 * sized beforehand from the latest tone end plus the echo tail. An effect joins its ready-made
 * tones with generated bells and scattered copies, and ends in a short fade. A track unrolls its
 * bars, patterns and melody, and folds what rings past the loop back onto its start. In both, the
 * echoes run after all tones are mixed, because they work in place on the whole buffer.
 */
#include "audio/synth/sequencer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/synth/oscillator.h"

namespace gd::synth {
namespace {

// Pan runs evenly from -0.5 to 0.5, so three bells sit at -0.5, 0 and 0.5. A lone bell is centred,
// which also avoids dividing by zero.
void addBells(const Bells& bells, std::vector<Tone>& out) {
  const auto count = static_cast<float>(bells.notes.size());
  for (std::size_t i = 0; i < bells.notes.size(); ++i) {
    const float start = bells.start + bells.step * static_cast<float>(i);
    const float pan = count > 1 ? -0.5f + static_cast<float>(i) / (count - 1) : 0.0f;
    const float f = midiHz(bells.notes[i]);
    out.push_back({start,
                   bells.ring,
                   f,
                   0,
                   Wave::Sine,
                   {0.002f, bells.ring, 0, 0.05f},
                   bells.gain,
                   pan,
                   0,
                   1});
    out.push_back({start,
                   bells.ring * 0.4f,
                   f * 3.0f,
                   0,
                   Wave::Sine,
                   {0.001f, bells.ring * 0.4f, 0, 0.03f},
                   bells.gain * 0.12f,
                   pan,
                   0,
                   1});
  }
}

// All copies draw from one seeded generator in a fixed order (time, gain, pitch, side), so adding
// or reordering draws changes the sound of every recipe that scatters.
void addScatter(const Scatter& scatter, std::vector<Tone>& out) {
  Noise random(scatter.seed);
  auto uniform = [&random] { return 0.5f * (random.next() + 1.0f); };
  for (int i = 0; i < scatter.count; ++i) {
    Tone t = scatter.tone;
    const float when = uniform();
    // Squaring crowds the copies early: a draw of 0.5 lands at a quarter of the spread, and the
    // same draw scales its gain by 0.65.
    t.start = when * when * scatter.spread;  // denser at first
    t.gain *= (0.4f + 0.6f * uniform()) * (1.0f - 0.7f * when);
    t.freq *= 0.6f + 0.8f * uniform();
    t.pan = 1.6f * uniform() - 0.8f;
    t.seed = scatter.seed + static_cast<uint32_t>(i) * 7919u;
    out.push_back(t);
  }
}

float latestEnd(const std::vector<Tone>& tones) {
  float end = 0;
  for (const Tone& t : tones) end = std::max(end, toneEnd(t));
  return end;
}

Tone play(const Instrument& ins, float start, float gate, int midi, float pan) {
  return {start, gate, midiHz(midi), 0, ins.wave, ins.env, ins.gain, pan, 0, 1};
}

// At 120 bpm with four beats to the bar, a beat is 0.5 s, a bar 2 s and an eighth 0.25 s; bar 3
// then starts at 6 s.
std::vector<Tone> trackTones(const Track& track) {
  const float beat = 60.0f / track.bpm;
  const float bar = beat * static_cast<float>(track.beatsPerBar);
  const float eighth = beat * 0.5f;
  std::vector<Tone> tones;
  for (std::size_t b = 0; b < track.bars.size(); ++b) {
    const Bar& harmony = track.bars[b];
    const float at = bar * static_cast<float>(b);
    // Pad notes overlap the next bar by half their release, so the chords blend.
    for (int k = 0; k < 3; ++k) {
      const float gate = bar - track.pad.env.release * 0.5f;
      tones.push_back(play(track.pad, at, gate, harmony.chord[static_cast<std::size_t>(k)],
                           track.pad.pan + 0.4f * static_cast<float>(k - 1)));
    }
    for (const Note& n : track.bassPattern) {
      tones.push_back(play(track.bass, at + n.beat * beat, n.beats * beat, harmony.bass + n.pitch,
                           track.bass.pan));
    }
    for (std::size_t e = 0; e < track.arpeggio.size(); ++e) {
      const int step = track.arpeggio[e];
      if (step < 0) continue;
      // Step 0 is the first chord note up 12 semitones, step 4 the second up 24. Rests must be
      // skipped before this, as a negative step would give a bad index.
      const int midi = harmony.chord[static_cast<std::size_t>(step % 3)] + 12 * (1 + step / 3);
      const float side = e % 2 == 0 ? track.arp.pan : -track.arp.pan;
      tones.push_back(play(track.arp, at + eighth * static_cast<float>(e), eighth, midi, side));
    }
  }
  // Melody beats count from the start of the loop, not of a bar. The gate closes at 0.9 of the
  // note, so its release begins before the next one is due.
  for (const Note& n : track.melody) {
    tones.push_back(
        play(track.lead, n.beat * beat, n.beats * beat * 0.9f, n.pitch, track.lead.pan));
  }
  return tones;
}

std::size_t framesFor(float seconds, int rate) {
  return static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(rate)));
}

}  // namespace

MixBuffer renderEffect(const EffectRecipe& recipe, int sampleRate) {
  std::vector<Tone> tones(recipe.tones.begin(), recipe.tones.end());
  addBells(recipe.bells, tones);
  addScatter(recipe.scatter, tones);
  const std::span<const Echo> echo(&recipe.echo, 1);
  // Effects stop once the echo is 40 dB down; the closing fade takes the rest.
  const float length = latestEnd(tones) + echoTail(echo, 0.01f) + 0.01f;
  MixBuffer out(sampleRate, framesFor(length, sampleRate), false);
  renderTones(tones, out);
  applyEchoes(out, echo);
  // Echo tails end at -60 dB rather than at zero: a last short fade lands them on zero.
  fadeEdges(out, 0.005f);
  return out;
}

MixBuffer renderTrack(const Track& track, int sampleRate, bool mono) {
  const std::vector<Tone> tones = trackTones(track);
  const float loop = 60.0f / track.bpm * static_cast<float>(track.beatsPerBar) *
                     static_cast<float>(track.bars.size());
  // Tones that all end inside the loop add nothing here, leaving only the echo tail.
  const float ringOut = std::max(latestEnd(tones) - loop, 0.0f) + echoTail(track.room, 0.001f);
  // Folding adds the tail onto the start once, so it must fit inside one loop.
  const std::size_t loopFrames = framesFor(loop, sampleRate);
  MixBuffer out(sampleRate, loopFrames + std::min(framesFor(ringOut, sampleRate), loopFrames),
                mono);
  renderTones(tones, out);
  // Echoes come before the fold so that their tail, too, rings into the extra frames and is
  // carried round to the start.
  applyEchoes(out, track.room);
  wrapTail(out, loopFrames);
  return out;
}

}  // namespace gd::synth
