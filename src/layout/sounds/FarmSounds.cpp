/*
 * Builds the farm's sound effects as synthesiser scores and gathers them with the other groups of
 * sounds. Each effect fills a Synth of its own, with single notes placed in seconds, with short
 * melodies that sequence() reads from text in beats, or with both, and then passes it to finish()
 * under the effect's name. Where the two kinds are mixed, a change of tempo moves the melody but
 * not the notes placed in seconds. effects() and allSounds() join the groups in a fixed order.
 */
#include "layout/sounds/FarmSounds.h"

#include "host/Log.h"
#include "host/audio/Synth.h"
#include "layout/sounds/EventSounds.h"
#include "layout/sounds/AnimalSounds.h"
#include "layout/sounds/FarmMusic.h"
#include "layout/sounds/MinigameSounds.h"
#include "layout/sounds/SoundKit.h"

namespace layout::sounds {

using host::Instrument;
using host::Synth;
using host::SynthNote;
using host::Waveform;

host::SynthScore plantar() {
  Synth synth(kSampleRate, 11);
  // The dig: a short, dull burst of noise.
  SynthNote dig = tone(Waveform::Noise, 0, 0.06, 2400, 0, {0.002f, 0.05f, 0.2f, 0.06f}, 0.6f);
  // The filter is set on the note itself, before the note is added to the synth.
  dig.instrument.lowpassHz = 1400;
  synth.addNote(dig);
  // The pop of the seed going in, rising.
  synth.addNote(tone(Waveform::Triangle, 0.07, 0.1, 330, 660, {0.004f, 0.05f, 0.6f, 0.12f}, 0.9f));
  // A last tick at 990 Hz, a fifth above the 660 Hz the pop rises to. It starts at 0.16 s, just
  // before the pop's hold ends at 0.07 + 0.1 = 0.17.
  synth.addNote(tone(Waveform::Square, 0.16, 0.05, 990, 0, {0.002f, 0.04f, 0.3f, 0.1f}, 0.25f, 0.25f));
  return finish(synth, "plantar");
}

host::SynthScore moneda_gana() {
  Synth synth(kSampleRate, 12);
  // The classic coin: a short B5, then a ringing E6.
  synth.addNote(tone(Waveform::Square, 0, 0.07, 987.77, 0, {0.001f, 0.02f, 0.8f, 0.01f}, 0.5f, 0.25f));
  // Two notes on the same E6 start together: this one is held for only 0.05 s and sharpens the
  // attack, while the next is held for 0.3 s and carries the ring. Their start times must stay
  // equal.
  synth.addNote(tone(Waveform::Square, 0.075, 0.05, 1318.5, 0, {0.001f, 0.3f, 0.0f, 0.02f}, 0.5f, 0.25f));
  synth.addNote(tone(Waveform::Square, 0.075, 0.3, 1318.5, 0, {0.001f, 0.05f, 0.5f, 0.08f}, 0.45f, 0.25f));
  return finish(synth, "moneda_gana");
}

host::SynthScore moneda_pierde() {
  Synth synth(kSampleRate, 13);
  synth.addNote(tone(Waveform::Square, 0, 0.08, 659.26, 0, {0.002f, 0.03f, 0.6f, 0.03f}, 0.45f, 0.5f));
  // The second note sags from C5 to A4, and the triangle below doubles it an octave down (261.63
  // to 220 Hz), so the timing and slide of both must change together.
  synth.addNote(tone(Waveform::Square, 0.1, 0.16, 523.25, 440, {0.002f, 0.05f, 0.5f, 0.08f}, 0.45f, 0.5f));
  synth.addNote(tone(Waveform::Triangle, 0.1, 0.16, 261.63, 220, {0.002f, 0.05f, 0.6f, 0.08f}, 0.5f));
  return finish(synth, "moneda_pierde");
}

host::SynthScore agua_gana() {
  Synth synth(kSampleRate, 14);
  // Bubbles rising, each a quick upward bloop, climbing in pitch.
  const double starts[] = {0.0, 0.08, 0.15, 0.24, 0.31, 0.4};
  const double pitches[] = {392, 523.25, 440, 659.26, 587.33, 783.99};
  // Each bubble slides up to nearly an octave above its start: the first goes from 392 to 392 *
  // 1.9 = 744.8 Hz. The two tables are read in step and need six entries each.
  for (int i = 0; i < 6; ++i)
    synth.addNote(tone(Waveform::Sine, starts[i], 0.07, pitches[i], pitches[i] * 1.9,
                       {0.003f, 0.03f, 0.7f, 0.07f}, 0.7f));
  SynthNote pour = tone(Waveform::Noise, 0, 0.45, 6000, 0, {0.05f, 0.1f, 0.5f, 0.12f}, 0.12f);
  pour.instrument.lowpassHz = 2500;
  synth.addNote(pour);
  return finish(synth, "agua_gana");
}

host::SynthScore agua_pierde() {
  Synth synth(kSampleRate, 15);
  SynthNote splash = tone(Waveform::Noise, 0, 0.12, 9000, 0, {0.003f, 0.1f, 0.3f, 0.25f}, 0.7f);
  splash.instrument.lowpassHz = 3500;
  synth.addNote(splash);
  synth.addNote(tone(Waveform::Sine, 0.02, 0.1, 880, 330, {0.003f, 0.05f, 0.6f, 0.1f}, 0.6f));
  // A small rising drip, after the hold of the falling plop has ended at 0.02 + 0.1 = 0.12 s.
  synth.addNote(tone(Waveform::Sine, 0.15, 0.06, 660, 1100, {0.003f, 0.03f, 0.6f, 0.06f}, 0.35f));
  return finish(synth, "agua_pierde");
}

host::SynthScore rechazo() {
  Synth synth(kSampleRate, 16);
  // Two low buzzes, the second a little lower: "uh-uh".
  for (int i = 0; i < 2; ++i) {
    // E3, then D3. A buzz is held 0.1 s and released over 0.04, so it is over at 0.14 s, before
    // the next starts at 0.15; longer values would run the two together. The sawtooth adds the
    // octave below.
    const double start = i * 0.15, hz = i == 0 ? 164.81 : 146.83;
    SynthNote buzz = tone(Waveform::Square, start, 0.1, hz, hz * 0.97, {0.003f, 0.02f, 0.8f, 0.04f}, 0.55f, 0.4f);
    buzz.instrument.lowpassHz = 1800;
    synth.addNote(buzz);
    synth.addNote(tone(Waveform::Sawtooth, start, 0.1, hz / 2, 0, {0.003f, 0.02f, 0.8f, 0.04f}, 0.3f));
  }
  return finish(synth, "rechazo");
}

host::SynthScore cosecha() {
  Synth synth(kSampleRate, 17);
  Instrument pluck;
  pluck.wave = Waveform::Square;
  pluck.duty = 0.25f;
  pluck.envelope = {0.002f, 0.08f, 0.4f, 0.08f};
  pluck.volume = 0.45f;
  sequence(synth, "cosecha", pluck, "C5:0.5 E5:0.5 G5:0.5 C6:1.5", 400);
  Instrument body;
  body.wave = Waveform::Triangle;
  body.envelope = {0.002f, 0.1f, 0.6f, 0.15f};
  body.volume = 0.6f;
  // The pluck's melody an octave lower, in the same rhythm and tempo. At 400 bpm a beat is 0.15 s,
  // so the last note starts at 1.5 * 0.15 = 0.225 s, and the sparkle, placed in seconds, enters
  // over it at 0.3.
  sequence(synth, "cosecha", body, "C4:0.5 E4:0.5 G4:0.5 C5:1.5", 400);
  // The sparkle on top.
  for (int i = 0; i < 4; ++i)
    synth.addNote(tone(Waveform::Sine, 0.3 + i * 0.06, 0.03, 2093 + i * 300, 0,
                       {0.001f, 0.02f, 0.4f, 0.08f}, 0.25f));
  return finish(synth, "cosecha");
}

host::SynthScore subir_nivel() {
  Synth synth(kSampleRate, 18);
  const double bpm = 320;
  Instrument brass;
  brass.wave = Waveform::Square;
  brass.duty = 0.3f;
  brass.envelope = {0.005f, 0.08f, 0.7f, 0.2f};
  brass.volume = 0.4f;
  brass.vibratoHz = 6;
  brass.vibratoCents = 12;
  sequence(synth, "subir_nivel", brass, "G4:1 C5:1 E5:1 G5:2 E5:1 G5:1 C6:4", bpm);
  // Copied once the brass is complete, so it keeps the same wave, envelope and vibrato; only duty
  // and volume differ. The three parts each last 11 beats and reach the final chord together on
  // the eighth.
  Instrument harmony = brass;
  harmony.duty = 0.5f;
  harmony.volume = 0.25f;
  sequence(synth, "subir_nivel", harmony, "E4:1 G4:1 C5:1 E5:2 C5:1 E5:1 G5+E5:4", bpm);
  Instrument bass;
  bass.wave = Waveform::Triangle;
  bass.envelope = {0.005f, 0.1f, 0.8f, 0.2f};
  bass.volume = 0.6f;
  sequence(synth, "subir_nivel", bass, "C3:3 G2:3 C3:1 C2+C3:4", bpm);
  // A little roll on the snare under the last chord.
  for (int i = 0; i < 6; ++i) {
    // The final chord comes after 7 beats of 60 / 320 = 0.1875 s, at 1.3125 s, so the roll starts
    // at 1.3. That figure does not follow bpm and must be worked out again if the tempo changes.
    // The hits grow from 0.15 to 0.35 in volume.
    SynthNote hit = tone(Waveform::Noise, 1.3 + i * 0.05, 0.02, 7000, 0, {0.001f, 0.03f, 0.2f, 0.05f},
                         0.15f + 0.04f * i);
    synth.addNote(hit);
  }
  return finish(synth, "subir_nivel");
}

host::SynthScore pozo() {
  Synth synth(kSampleRate, 20);
  // The crank: quick wooden clicks, slowing down as the bucket comes up.
  const double clicks[] = {0.0, 0.06, 0.125, 0.195, 0.27, 0.35};
  // The gaps between clicks widen from 0.06 to 0.08 s, which makes the slowing down. Each click is
  // a filtered noise with a short, low knock under it.
  for (double start : clicks) {
    SynthNote tick = tone(Waveform::Noise, start, 0.015, 3000, 0, {0.001f, 0.012f, 0.2f, 0.02f}, 0.35f);
    tick.instrument.lowpassHz = 2200;
    synth.addNote(tick);
    synth.addNote(tone(Waveform::Triangle, start, 0.02, 520, 480, {0.001f, 0.015f, 0.2f, 0.02f}, 0.3f));
  }
  // The splash of the bucket tipped out, and the water settling in a low gulp.
  SynthNote splash = tone(Waveform::Noise, 0.42, 0.18, 8000, 0, {0.004f, 0.12f, 0.35f, 0.2f}, 0.6f);
  splash.instrument.lowpassHz = 3000;
  synth.addNote(splash);
  synth.addNote(tone(Waveform::Sine, 0.45, 0.12, 330, 660, {0.004f, 0.05f, 0.6f, 0.1f}, 0.55f));
  synth.addNote(tone(Waveform::Sine, 0.6, 0.1, 220, 440, {0.004f, 0.05f, 0.5f, 0.1f}, 0.4f));
  return finish(synth, "pozo");
}

host::SynthScore parcela_lista() {
  Synth synth(kSampleRate, 21);
  // Three taps of a mallet on a stake.
  for (int i = 0; i < 3; ++i) {
    const double start = i * 0.12;
    SynthNote knock = tone(Waveform::Noise, start, 0.03, 1800, 0, {0.001f, 0.03f, 0.1f, 0.04f}, 0.5f);
    knock.instrument.lowpassHz = 1200;
    synth.addNote(knock);
    synth.addNote(tone(Waveform::Triangle, start, 0.04, 196, 150, {0.001f, 0.03f, 0.3f, 0.05f}, 0.6f));
  }
  // The land is ready: a bright rising chime.
  Instrument bell;
  bell.wave = Waveform::Square;
  bell.duty = 0.25f;
  bell.envelope = {0.002f, 0.12f, 0.35f, 0.2f};
  bell.volume = 0.4f;
  // The chime waits until 0.4 s, after the last tap, which starts at 0.24 s, has died away. The
  // part under it has the same rhythm, tempo and start, and all three must stay equal for the
  // notes to fall together.
  sequence(synth, "parcela_lista", bell, "G5:0.5 C6:0.5 E6:1.5", 420, 0.4);
  Instrument under;
  under.wave = Waveform::Triangle;
  under.envelope = {0.002f, 0.1f, 0.6f, 0.2f};
  under.volume = 0.5f;
  sequence(synth, "parcela_lista", under, "C5:0.5 E5:0.5 G5:1.5", 420, 0.4);
  return finish(synth, "parcela_lista");
}

host::SynthScore click() {
  Synth synth(kSampleRate, 19);
  synth.addNote(tone(Waveform::Square, 0, 0.012, 1400, 900, {0.0005f, 0.01f, 0.5f, 0.02f}, 0.5f, 0.5f));
  SynthNote tick = tone(Waveform::Noise, 0, 0.008, 12000, 0, {0.0005f, 0.006f, 0.2f, 0.02f}, 0.3f);
  synth.addNote(tick);
  return finish(synth, "click");
}

host::SynthScore pide_agua() {
  Synth synth(kSampleRate, 22);
  // Two drops falling on a dry leaf: quick downward blips, the second a little lower.
  const double starts[] = {0.0, 0.13};
  const double pitches[] = {1567.98, 1318.51};
  for (int i = 0; i < 2; ++i)
    synth.addNote(
        tone(Waveform::Sine, starts[i], 0.06, pitches[i], pitches[i] * 0.55, {0.002f, 0.03f, 0.6f, 0.05f}, 0.75f));
  // Then the crop's small call, a rising pair that asks a question.
  Instrument call;
  call.wave = Waveform::Triangle;
  call.envelope = {0.004f, 0.06f, 0.6f, 0.1f};
  call.volume = 0.6f;
  // Starts at 0.26 s, once the second drop has ended: 0.13 + 0.06 held + 0.05 of release = 0.24.
  sequence(synth, "pide_agua", call, "E5:0.5 A5:1", 360, 0.26);
  return finish(synth, "pide_agua");
}

std::vector<host::SynthScore> effects() {
  std::vector<host::SynthScore> out;
  out.push_back(plantar());
  out.push_back(moneda_gana());
  out.push_back(moneda_pierde());
  out.push_back(agua_gana());
  out.push_back(agua_pierde());
  out.push_back(rechazo());
  out.push_back(cosecha());
  out.push_back(subir_nivel());
  out.push_back(pozo());
  out.push_back(parcela_lista());
  out.push_back(click());
  out.push_back(pide_agua());
  // The returned vector lives until its loop ends, so its clips can be moved out instead of
  // copied.
  for (host::SynthScore& clip : eventEffects()) out.push_back(std::move(clip));
  for (host::SynthScore& clip : animalSounds()) out.push_back(std::move(clip));
  return out;
}

// The order is the effects, then the minigames' sounds, then the music loops. Each call builds
// every score again.
std::vector<host::SynthScore> allSounds() {
  std::vector<host::SynthScore> out = effects();
  for (host::SynthScore& clip : minigameEffects()) out.push_back(std::move(clip));
  for (host::SynthScore& clip : music()) out.push_back(std::move(clip));
  return out;
}

}  // namespace layout::sounds
