/*
 * Builds one score per minigame effect from three kinds of layer: filtered noise bursts, single
 * tones that may slide in pitch, and parsed lines of notes. Each recipe adds its layers to a fresh
 * synth and hands it to finish(), which attaches the name and the peak level, so nothing is
 * rendered here. Since the whole score is normalised, the volumes inside a recipe only set the
 * balance between its layers.
 */
#include "layout/sounds/MinigameSounds.h"

#include "host/audio/Synth.h"
#include "layout/sounds/SoundKit.h"

namespace layout::sounds {

using host::Synth;
using host::SynthNote;
using host::Waveform;

namespace {

// A noise burst through a low-pass filter: splashes, fuses, ratchets, booms.
SynthNote noise(double start, double hold, double hz, host::Envelope env, float volume, float lowpass) {
  // tone() has no filter parameter, so the cutoff is set on the finished note. The 0 means no
  // pitch slide.
  SynthNote n = tone(Waveform::Noise, start, hold, hz, 0, env, volume);
  n.instrument.lowpassHz = lowpass;
  return n;
}

}  // namespace

host::SynthScore pesca_acierto() {
  Synth synth(kSampleRate, 31);
  synth.addNote(noise(0, 0.05, 5000, {0.001f, 0.04f, 0.2f, 0.05f}, 0.4f, 3000));
  // Starts 0.02 s after the splash and slides up exactly one octave, 880 to 1760 Hz.
  synth.addNote(tone(Waveform::Square, 0.02, 0.08, 880, 1760, {0.002f, 0.05f, 0.5f, 0.08f}, 0.5f, 0.25f));
  return finish(synth, "pesca_acierto");
}

host::SynthScore pesca_fallo() {
  Synth synth(kSampleRate, 32);
  synth.addNote(tone(Waveform::Sine, 0, 0.18, 330, 140, {0.003f, 0.08f, 0.5f, 0.1f}, 0.8f));
  synth.addNote(noise(0, 0.08, 1500, {0.002f, 0.06f, 0.1f, 0.06f}, 0.25f, 900));
  return finish(synth, "pesca_fallo");
}

host::SynthScore victoria() {
  Synth synth(kSampleRate, 33);
  const host::Instrument lead{Waveform::Square, {0.005f, 0.08f, 0.6f, 0.15f}, 0.45f, 0.25f};
  // Both lines start at 0 and share 160 bpm, so they stay aligned. The lead's lengths add up to 4
  // and the bass's to 3.5, so the lead ends last.
  sequence(synth, "victoria", lead, "C5:0.5 E5:0.5 G5:0.5 C6:0.75 G5:0.25 C6:1.5", 160);
  const host::Instrument bass{Waveform::Triangle, {0.005f, 0.1f, 0.7f, 0.2f}, 0.6f};
  sequence(synth, "victoria", bass, "C3:1 G3:1 C4:1.5", 160);
  return finish(synth, "victoria");
}

host::SynthScore derrota() {
  Synth synth(kSampleRate, 34);
  const host::Instrument lead{Waveform::Triangle, {0.005f, 0.1f, 0.6f, 0.2f}, 0.6f};
  sequence(synth, "derrota", lead, "G4:0.75 F#4:0.75 F4:0.75 E4:1.5", 140);
  return finish(synth, "derrota");
}

host::SynthScore oro_sube() {
  Synth synth(kSampleRate, 35);
  // Ticks start at 0, 0.1, and so on to 1.4 s.
  for (int i = 0; i < 15; ++i)
    synth.addNote(noise(i * 0.1, 0.015, 4000, {0.001f, 0.012f, 0.0f, 0.01f}, 0.5f, 2500));
  return finish(synth, "oro_sube");
}

host::SynthScore tnt_sube() {
  Synth synth(kSampleRate, 36);
  synth.addNote(noise(0, 1.45, 9000, {0.05f, 0.1f, 0.8f, 0.05f}, 0.3f, 7000));
  // Six crackles at 0.12, 0.35, 0.58, 0.81, 1.04 and 1.27 s, all within the 1.45 s hiss.
  for (int i = 0; i < 6; ++i)
    synth.addNote(tone(Waveform::Noise, 0.12 + i * 0.23, 0.02, 6000, 0, {0.001f, 0.02f, 0.0f, 0.01f}, 0.5f));
  return finish(synth, "tnt_sube");
}

host::SynthScore oro() {
  Synth synth(kSampleRate, 37);
  synth.addNote(tone(Waveform::Square, 0, 0.06, 1567.98, 0, {0.001f, 0.03f, 0.7f, 0.02f}, 0.4f, 0.25f));
  // Begins as the first note's hold ends; the sine below doubles it an octave higher, 4186 against
  // 2093 Hz.
  synth.addNote(tone(Waveform::Square, 0.06, 0.35, 2093.0, 0, {0.001f, 0.25f, 0.2f, 0.1f}, 0.4f, 0.25f));
  synth.addNote(tone(Waveform::Sine, 0.06, 0.4, 4186.0, 0, {0.001f, 0.3f, 0.1f, 0.1f}, 0.2f));
  return finish(synth, "oro");
}

host::SynthScore explosion() {
  Synth synth(kSampleRate, 38);
  synth.addNote(noise(0, 0.6, 3000, {0.002f, 0.3f, 0.4f, 0.3f}, 1.0f, 700));
  synth.addNote(tone(Waveform::Sine, 0, 0.5, 90, 35, {0.002f, 0.3f, 0.5f, 0.3f}, 0.9f));
  return finish(synth, "explosion");
}

// A new recipe reaches callers of this list only once it is added here.
std::vector<host::SynthScore> minigameEffects() {
  std::vector<host::SynthScore> out;
  out.push_back(pesca_acierto());
  out.push_back(pesca_fallo());
  out.push_back(victoria());
  out.push_back(derrota());
  out.push_back(oro_sube());
  out.push_back(tnt_sube());
  out.push_back(oro());
  out.push_back(explosion());
  return out;
}

}  // namespace layout::sounds
