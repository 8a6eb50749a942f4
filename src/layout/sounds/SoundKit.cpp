/*
 * Turns the recipes' short calls into synth notes and render settings. Lines of notes and single
 * tones go into a synth first; finish() then wraps that synth as a named score.
 */
#include "layout/sounds/SoundKit.h"

#include <string>

#include "host/Log.h"

namespace layout::sounds {

double sequence(host::Synth& synth, std::string_view sound, const host::Instrument& instrument,
                std::string_view notes, double bpm, double startSeconds, double gate,
                float velocity) {
  const host::SequenceResult result =
      synth.addSequence(instrument, notes, bpm, startSeconds, gate, velocity);
  if (!result.ok) {
    host::log::error("Sound '" + std::string(sound) + "': " + result.error);
    // Returning the start lets a caller chain the next line from here, as if the bad one had no
    // length.
    return startSeconds;
  }
  return result.endSeconds;
}

host::SynthScore finish(const host::Synth& synth, const char* name, double loopSeconds) {
  host::RenderOptions options;
  options.normalizePeak = kEffectPeak;
  options.seconds = loopSeconds;
  // One argument drives both settings: the default 0 gives a one-shot, a positive length a loop.
  options.loop = loopSeconds > 0;
  return host::SynthScore{name, synth, options};
}

host::SynthNote tone(host::Waveform wave, double start, double hold, double hz, double toHz, host::Envelope env,
                     float volume, float duty) {
  host::SynthNote n;
  n.start = start;
  n.hold = hold;
  n.frequency = hz;
  n.endFrequency = toHz;
  n.instrument.wave = wave;
  n.instrument.envelope = env;
  n.instrument.volume = volume;
  n.instrument.duty = duty;
  return n;
}

}  // namespace layout::sounds
