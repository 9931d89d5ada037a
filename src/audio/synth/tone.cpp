#include "audio/synth/tone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/synth/envelope.h"
#include "audio/synth/filter.h"
#include "audio/synth/oscillator.h"

namespace gd::synth {
namespace {

// A tone placed in the output: where it starts, how long it sounds there, how loud each side.
// Steady notes up to this long (a short arpeggio or melody note at the music's rate) are drawn
// once and kept for every repeat.
constexpr int kLongestKept = 16384;
constexpr std::size_t kDrawnBySlice = static_cast<std::size_t>(-1);

struct Voice {
  const Tone* tone;
  int start;   // frame in the output
  int frames;  // up to the end of the release or of the output
  Envelope env;
  float gainLeft;
  float gainRight;
};

Voice place(const Tone& tone, const MixBuffer& out) {
  const int rate = out.sampleRate;
  const int start = static_cast<int>(std::lround(tone.start * static_cast<float>(rate)));
  const int gate =
      std::max(0, static_cast<int>(std::lround(tone.length * static_cast<float>(rate))));
  Envelope env(tone.env, gate, rate);
  const int room = std::max(0, static_cast<int>(out.frames()) - start);
  // Equal-power pan keeps a note equally loud wherever it sits; a mono mix takes the average
  // of the two sides.
  const float angle = (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0f) * 0.78539816f;
  float left = tone.gain * std::cos(angle);
  float right = tone.gain * std::sin(angle);
  if (out.mono()) left = 0.5f * (left + right);
  return {&tone, start, gate > 0 ? std::min(env.length(), room) : 0, env, left, right};
}

bool isSteady(const Tone& t) {
  return t.freqEnd <= 0 && t.lowpass <= 0 && t.wave != Wave::Noise;
}

// Adds samples [from, from + count) of the voice's mono note, which `src` holds from sample
// `from` on, into the mix, panned.
void mixNote(const Voice& v, const float* src, int from, int count, MixBuffer& out) {
  float* l = out.left.data() + v.start + from;
  for (int k = 0; k < count; ++k) l[k] += src[k] * v.gainLeft;
  if (out.mono()) return;
  float* r = out.right.data() + v.start + from;
  for (int k = 0; k < count; ++k) r[k] += src[k] * v.gainRight;
}

// Steady pitch, no filter: the hot path of the music. The phase is rebuilt from the sample
// index in double precision at every block of the note, so long notes keep their pitch, the
// inner loop carries no state and vectorises, and any stretch drawn alone is exactly that
// stretch of the whole note. Writes samples [from, to) of the mono note, envelope applied, to
// dst[0 .. to - from).
template <Wave W>
void drawSteady(const Tone& tone, const Envelope& env, int rate, int from, int to, float* dst) {
  constexpr int kBlock = 256;
  const double phaseStep = static_cast<double>(tone.freq) / rate;
  const auto step = static_cast<float>(phaseStep);
  env.fill(from, to - from, dst);
  for (int block = from - from % kBlock; block < to; block += kBlock) {
    const double base = static_cast<double>(block) * phaseStep;
    const auto start = static_cast<float>(base - std::floor(base));
    const int lo = std::max(block, from);
    const int n = std::min(block + kBlock, to) - lo;
    float* d = dst + (lo - from);
    for (int i = 0; i < n; ++i) {
      float p = start + static_cast<float>(lo - block + i) * step;
      p -= static_cast<float>(static_cast<int>(p));
      float s;
      if constexpr (W == Wave::Sine) {
        s = sineAt(p);
      } else if constexpr (W == Wave::Triangle) {
        s = triangleAt(p);
      } else {
        s = squareAt(p, step);
      }
      d[i] *= s;
    }
  }
}

void drawSteadyNote(const Voice& v, int rate, int from, int to, float* dst) {
  switch (v.tone->wave) {
    case Wave::Sine:
      drawSteady<Wave::Sine>(*v.tone, v.env, rate, from, to, dst);
      break;
    case Wave::Triangle:
      drawSteady<Wave::Triangle>(*v.tone, v.env, rate, from, to, dst);
      break;
    default:
      drawSteady<Wave::Square>(*v.tone, v.env, rate, from, to, dst);
      break;
  }
}

// Two steady voices with the same wave, pitch, length and envelope sound the same (every note
// starts at phase zero), however loud and wherever panned.
bool sameNote(const Voice& a, const Voice& b) {
  const Tone& x = *a.tone;
  const Tone& y = *b.tone;
  return a.frames == b.frames && x.wave == y.wave && x.freq == y.freq && x.length == y.length &&
         x.env.attack == y.env.attack && x.env.decay == y.env.decay &&
         x.env.sustain == y.env.sustain && x.env.release == y.env.release;
}

// Gliding pitch, noise or a filter: a sample-by-sample loop over the whole note, one copy per
// wave so the loop holds no switch. Only effects use these, and effects are short.
template <Wave W>
void drawGeneral(const Voice& v, int rate, float* out) {
  const Tone& tone = *v.tone;
  const auto fs = static_cast<float>(rate);
  const int gate = static_cast<int>(std::lround(tone.length * fs));
  float step = tone.freq / fs;
  float ratio = 1.0f;
  if (tone.freqEnd > 0 && gate > 0) {
    ratio = static_cast<float>(std::pow(static_cast<double>(tone.freqEnd) / tone.freq, 1.0 / gate));
  }
  Noise noise(tone.seed);
  OnePole colour(tone.freq, fs);
  float phase = 0;
  for (int i = 0; i < v.frames; ++i) {
    if constexpr (W == Wave::Sine) {
      out[i] *= sineAt(phase);
    } else if constexpr (W == Wave::Triangle) {
      out[i] *= triangleAt(phase);
    } else if constexpr (W == Wave::Square) {
      out[i] *= squareAt(phase, step);
    } else {
      // For noise the "pitch" is the cut-off, so a glide sweeps the colour.
      if (ratio != 1.0f) colour.setCutoff(step * fs, fs);
      out[i] *= colour.process(noise.next());
    }
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    if (i < gate) step *= ratio;
  }
}

void renderGeneral(const Voice& v, MixBuffer& out, std::vector<float>& note) {
  note.resize(static_cast<std::size_t>(v.frames));
  v.env.fill(0, v.frames, note.data());
  switch (v.tone->wave) {
    case Wave::Sine:
      drawGeneral<Wave::Sine>(v, out.sampleRate, note.data());
      break;
    case Wave::Triangle:
      drawGeneral<Wave::Triangle>(v, out.sampleRate, note.data());
      break;
    case Wave::Square:
      drawGeneral<Wave::Square>(v, out.sampleRate, note.data());
      break;
    case Wave::Noise:
      drawGeneral<Wave::Noise>(v, out.sampleRate, note.data());
      break;
  }
  if (v.tone->lowpass > 0) {
    OnePole soften(v.tone->lowpass, static_cast<float>(out.sampleRate));
    for (float& x : note) x = soften.process(x);
  }
  mixNote(v, note.data(), 0, v.frames, out);
}

}  // namespace

void renderTones(std::span<const Tone> tones, MixBuffer& out) {
  std::vector<Voice> steady;
  std::vector<float> env;
  for (const Tone& t : tones) {
    Voice v = place(t, out);
    if (v.frames <= 0) continue;
    if (isSteady(t)) {
      steady.push_back(v);
    } else {
      renderGeneral(v, out, env);
    }
  }
  // Music repeats its notes a lot: each distinct short note is drawn once, then mixed in
  // wherever it plays. Long notes (pads, bass, bells) drawn whole would hold megabytes at once:
  // each of those is drawn a slice at a time where it sounds.
  std::vector<std::vector<float>> notes;
  std::vector<std::size_t> noteOf(steady.size(), kDrawnBySlice);
  for (std::size_t i = 0; i < steady.size(); ++i) {
    if (steady[i].frames > kLongestKept) continue;
    std::size_t j = 0;
    while (j < i && !(noteOf[j] != kDrawnBySlice && sameNote(steady[j], steady[i]))) ++j;
    if (j < i) {
      noteOf[i] = noteOf[j];
      continue;
    }
    noteOf[i] = notes.size();
    notes.emplace_back(static_cast<std::size_t>(steady[i].frames));
    drawSteadyNote(steady[i], out.sampleRate, 0, steady[i].frames, notes.back().data());
  }
  // Mixed a slice of the output at a time, every note that sounds in it, so the slice stays
  // in cache while all the voices of a long track add into it.
  constexpr int kSlice = 4096;
  std::vector<float> drawn(kSlice);
  const int total = static_cast<int>(out.frames());
  for (int slice = 0; slice < total; slice += kSlice) {
    const int sliceEnd = std::min(total, slice + kSlice);
    for (std::size_t i = 0; i < steady.size(); ++i) {
      const Voice& v = steady[i];
      const int from = std::max(slice, v.start) - v.start;
      const int to = std::min(sliceEnd, v.start + v.frames) - v.start;
      if (from >= to) continue;
      const float* src = nullptr;
      if (noteOf[i] == kDrawnBySlice) {
        drawSteadyNote(v, out.sampleRate, from, to, drawn.data());
        src = drawn.data();
      } else {
        src = notes[noteOf[i]].data() + from;
      }
      mixNote(v, src, from, to - from, out);
    }
  }
}

}  // namespace gd::synth
