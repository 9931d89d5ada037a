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

// Steady pitch, no filter: the hot path of the music. The phase is rebuilt from the sample
// index in double precision every block, so long notes keep their pitch, and the inner loop
// carries no state and vectorises. Writes the mono note, envelope applied, to `dst`.
template <Wave W>
void drawSteady(const Tone& tone, const Envelope& env, int rate, int frames, float* dst) {
  constexpr int kBlock = 256;
  const double phaseStep = static_cast<double>(tone.freq) / rate;
  const auto step = static_cast<float>(phaseStep);
  env.fill(0, frames, dst);
  for (int done = 0; done < frames; done += kBlock) {
    const double base = static_cast<double>(done) * phaseStep;
    const auto start = static_cast<float>(base - std::floor(base));
    const int n = std::min(kBlock, frames - done);
    float* d = dst + done;
    for (int i = 0; i < n; ++i) {
      float p = start + static_cast<float>(i) * step;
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

void drawSteadyNote(const Voice& v, int rate, float* dst) {
  switch (v.tone->wave) {
    case Wave::Sine:
      drawSteady<Wave::Sine>(*v.tone, v.env, rate, v.frames, dst);
      break;
    case Wave::Triangle:
      drawSteady<Wave::Triangle>(*v.tone, v.env, rate, v.frames, dst);
      break;
    default:
      drawSteady<Wave::Square>(*v.tone, v.env, rate, v.frames, dst);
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

// Gliding pitch, noise or a filter: a plain sample-by-sample loop over the whole note. Only
// effects use these, and effects are short.
void renderGeneral(const Voice& v, MixBuffer& out, std::vector<float>& env) {
  const Tone& tone = *v.tone;
  const auto rate = static_cast<float>(out.sampleRate);
  const int gate = static_cast<int>(std::lround(tone.length * rate));
  double step = tone.freq / rate;
  double ratio = 1.0;
  if (tone.freqEnd > 0 && gate > 0) {
    ratio = std::pow(static_cast<double>(tone.freqEnd) / tone.freq, 1.0 / gate);
  }
  env.resize(static_cast<std::size_t>(v.frames));
  v.env.fill(0, v.frames, env.data());
  Noise noise(tone.seed);
  OnePole soften(tone.lowpass > 0 ? tone.lowpass : rate, rate);
  OnePole colour(tone.freq, rate);
  float* l = out.left.data() + v.start;
  float* r = out.mono() ? nullptr : out.right.data() + v.start;
  double phase = 0;
  for (int i = 0; i < v.frames; ++i) {
    const auto p = static_cast<float>(phase);
    float s = 0;
    switch (tone.wave) {
      case Wave::Sine:
        s = sineAt(p);
        break;
      case Wave::Triangle:
        s = triangleAt(p);
        break;
      case Wave::Square:
        s = squareAt(p, static_cast<float>(step));
        break;
      case Wave::Noise:
        // For noise the "pitch" is the cut-off, so a glide sweeps the colour.
        colour.setCutoff(static_cast<float>(step) * rate, rate);
        s = colour.process(noise.next());
        break;
    }
    if (tone.lowpass > 0) s = soften.process(s);
    s *= env[static_cast<std::size_t>(i)];
    l[i] += s * v.gainLeft;
    if (r) r[i] += s * v.gainRight;
    phase += step;
    phase -= std::floor(phase);
    if (i < gate) step *= ratio;
  }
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
  // Music repeats its notes a lot: each distinct note is drawn once, then mixed in wherever
  // it plays.
  std::vector<std::vector<float>> notes;
  std::vector<std::size_t> noteOf(steady.size());
  for (std::size_t i = 0; i < steady.size(); ++i) {
    std::size_t j = 0;
    while (j < i && !sameNote(steady[j], steady[i])) ++j;
    if (j < i) {
      noteOf[i] = noteOf[j];
      continue;
    }
    noteOf[i] = notes.size();
    notes.emplace_back(static_cast<std::size_t>(steady[i].frames));
    drawSteadyNote(steady[i], out.sampleRate, notes.back().data());
  }
  // Mixed a slice of the output at a time, every note that sounds in it, so the slice stays
  // in cache while all the voices of a long track add into it.
  constexpr int kSlice = 4096;
  const int total = static_cast<int>(out.frames());
  for (int slice = 0; slice < total; slice += kSlice) {
    const int sliceEnd = std::min(total, slice + kSlice);
    for (std::size_t i = 0; i < steady.size(); ++i) {
      const Voice& v = steady[i];
      const int from = std::max(slice, v.start);
      const int to = std::min(sliceEnd, v.start + v.frames);
      if (from >= to) continue;
      const float* src = notes[noteOf[i]].data() + (from - v.start);
      float* l = out.left.data() + from;
      for (int k = 0; k < to - from; ++k) l[k] += src[k] * v.gainLeft;
      if (out.mono()) continue;
      float* r = out.right.data() + from;
      for (int k = 0; k < to - from; ++k) r[k] += src[k] * v.gainRight;
    }
  }
}

}  // namespace gd::synth
