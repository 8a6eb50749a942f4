#include "layout/sounds/AnimalSounds.h"

#include "host/audio/Synth.h"
#include "layout/sounds/SoundKit.h"

namespace layout::sounds {

using host::Synth;
using host::SynthNote;
using host::Waveform;

host::SynthScore comprar_animal() {
  Synth synth(kSampleRate, 31);
  // The gate: a short creak sliding down.
  SynthNote creak = tone(Waveform::Sawtooth, 0, 0.12, 420, 260, {0.01f, 0.05f, 0.5f, 0.04f}, 0.3f);
  creak.instrument.lowpassHz = 1800;
  synth.addNote(creak);
  // The welcome: G5, C6, E6.
  synth.addNote(tone(Waveform::Square, 0.15, 0.07, 783.99, 0, {0.002f, 0.03f, 0.7f, 0.03f}, 0.45f, 0.25f));
  synth.addNote(tone(Waveform::Square, 0.23, 0.07, 1046.5, 0, {0.002f, 0.03f, 0.7f, 0.03f}, 0.45f, 0.25f));
  synth.addNote(tone(Waveform::Square, 0.31, 0.16, 1318.5, 0, {0.002f, 0.05f, 0.6f, 0.08f}, 0.42f, 0.25f));
  return finish(synth, "comprar_animal");
}

host::SynthScore alimentar() {
  Synth synth(kSampleRate, 32);
  // Grain poured: a soft rustle of noise.
  SynthNote pour = tone(Waveform::Noise, 0, 0.18, 5000, 0, {0.02f, 0.06f, 0.5f, 0.06f}, 0.35f);
  pour.instrument.lowpassHz = 3200;
  synth.addNote(pour);
  // Three munches: low triangle blips.
  for (int i = 0; i < 3; ++i)
    synth.addNote(tone(Waveform::Triangle, 0.2 + 0.08 * i, 0.04, 220 - 20 * i, 150, {0.002f, 0.03f, 0.4f, 0.03f}, 0.8f));
  return finish(synth, "alimentar");
}

host::SynthScore liberar_animal() {
  Synth synth(kSampleRate, 33);
  // The hop: a rising slide, then a quick run up the C major arpeggio.
  synth.addNote(tone(Waveform::Triangle, 0, 0.12, 262, 784, {0.004f, 0.05f, 0.7f, 0.04f}, 0.8f));
  const double notes[] = {523.25, 659.26, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i)
    synth.addNote(tone(Waveform::Square, 0.16 + 0.07 * i, 0.06, notes[i], 0, {0.002f, 0.03f, 0.6f, 0.04f}, 0.4f, 0.25f));
  synth.addNote(tone(Waveform::Square, 0.46, 0.14, 1046.5, 0, {0.002f, 0.05f, 0.5f, 0.1f}, 0.35f, 0.25f));
  return finish(synth, "liberar_animal");
}

std::vector<host::SynthScore> animalSounds() {
  std::vector<host::SynthScore> out;
  out.push_back(comprar_animal());
  out.push_back(alimentar());
  out.push_back(liberar_animal());
  return out;
}

}  // namespace layout::sounds
