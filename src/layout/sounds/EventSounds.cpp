#include "layout/sounds/EventSounds.h"

#include "host/audio/Synth.h"
#include "layout/sounds/SoundKit.h"

namespace layout::sounds {

using host::Instrument;
using host::Synth;
using host::SynthNote;
using host::Waveform;

namespace {

// A note through a low-pass filter (0: none): rain, wind, wings.
SynthNote note(Waveform wave, double start, double hold, double hz, double toHz, host::Envelope env, float volume,
               float lowpass = 0) {
  SynthNote n = tone(wave, start, hold, hz, toHz, env, volume);
  n.instrument.lowpassHz = lowpass;
  return n;
}

}  // namespace

host::SynthScore lluvia() {
  Synth synth(kSampleRate, 31);
  // The shower: a steady hiss with no attack or release, so the loop has no seam.
  synth.addNote(note(Waveform::Noise, 0, 2.0, 11000, 0, {0.0f, 0.0f, 1.0f, 0.0f}, 0.35f, 3200));
  // Drops on leaves, short high ticks at fixed, uneven moments.
  const double drops[] = {0.05, 0.21, 0.33, 0.52, 0.61, 0.83, 0.97, 1.12, 1.28, 1.41, 1.58, 1.74, 1.86};
  for (int i = 0; i < 13; ++i) {
    const double hz = 1800 + (i * 37 % 9) * 140;
    synth.addNote(note(Waveform::Sine, drops[i], 0.012, hz, hz * 0.6, {0.001f, 0.02f, 0.2f, 0.03f}, 0.3f));
  }
  return finish(synth, "lluvia", 2.0);
}

host::SynthScore sequia() {
  Synth synth(kSampleRate, 32);
  // The gust swells and fades.
  synth.addNote(note(Waveform::Noise, 0, 1.0, 3000, 0, {0.5f, 0.2f, 0.7f, 0.55f}, 0.6f, 900));
  // A cicada: a fast trill high up.
  SynthNote cicada = note(Waveform::Square, 0.1, 1.0, 4200, 3900, {0.08f, 0.1f, 0.6f, 0.3f}, 0.12f, 6000);
  cicada.instrument.vibratoHz = 38;
  cicada.instrument.vibratoCents = 120;
  synth.addNote(cicada);
  return finish(synth, "sequia");
}

host::SynthScore migracion() {
  Synth synth(kSampleRate, 33);
  // Wing beats: soft, low thumps of noise.
  for (int i = 0; i < 6; ++i)
    synth.addNote(note(Waveform::Noise, 0.1 * i, 0.04, 600, 0, {0.005f, 0.04f, 0.2f, 0.05f}, 0.35f, 500));
  // Three calls, each a quick downward then upward chirp.
  const double starts[] = {0.05, 0.38, 0.7};
  const double pitches[] = {2600, 2300, 2800};
  for (int i = 0; i < 3; ++i) {
    synth.addNote(note(Waveform::Sine, starts[i], 0.07, pitches[i], pitches[i] * 0.7, {0.003f, 0.03f, 0.7f, 0.04f}, 0.6f));
    synth.addNote(note(Waveform::Sine, starts[i] + 0.1, 0.1, pitches[i] * 0.75, pitches[i] * 1.15,
                       {0.003f, 0.03f, 0.7f, 0.06f}, 0.55f));
  }
  return finish(synth, "migracion");
}

host::SynthScore mision_cumplida() {
  Synth synth(kSampleRate, 34);
  Instrument lead;
  lead.wave = Waveform::Square;
  lead.duty = 0.25f;
  lead.envelope = {0.002f, 0.06f, 0.6f, 0.12f};
  lead.volume = 0.45f;
  sequence(synth, "mision_cumplida", lead, "G4:0.5 C5:0.5 E5:0.5 G5:2", 360);
  Instrument bass;
  bass.wave = Waveform::Triangle;
  bass.envelope = {0.002f, 0.1f, 0.7f, 0.15f};
  bass.volume = 0.55f;
  sequence(synth, "mision_cumplida", bass, "C3:1.5 G3:2", 360);
  return finish(synth, "mision_cumplida");
}

host::SynthScore racha() {
  Synth synth(kSampleRate, 35);
  Instrument bell;
  bell.wave = Waveform::Sine;
  bell.envelope = {0.001f, 0.25f, 0.2f, 0.3f};
  bell.volume = 0.6f;
  sequence(synth, "racha", bell, "E5:0.5 G5:0.5 B5:0.5 E6:1", 300);
  Instrument shimmer;
  shimmer.wave = Waveform::Triangle;
  shimmer.envelope = {0.001f, 0.2f, 0.3f, 0.2f};
  shimmer.volume = 0.3f;
  sequence(synth, "racha", shimmer, "E6:0.5 G6:0.5 B6:0.5 E7:1", 300);
  return finish(synth, "racha");
}

std::vector<host::SynthScore> eventEffects() {
  std::vector<host::SynthScore> out;
  out.push_back(lluvia());
  out.push_back(sequia());
  out.push_back(migracion());
  out.push_back(mision_cumplida());
  out.push_back(racha());
  return out;
}

}  // namespace layout::sounds
