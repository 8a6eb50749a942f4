#pragma once
// What the effect recipes and the music scores share: the sample rate and a way to add a line
// of notes that reports a bad line instead of losing it silently.
#include <string_view>

#include "host/audio/Synth.h"

namespace layout::sounds {

/// Every farm sound is mono at this rate.
inline constexpr int kSampleRate = 44100;

/// Adds `notes` (see host::parseNoteSequence) to `synth` at `bpm` from `startSeconds`; a line
/// that does not parse is logged as an error naming the sound and the bad note, and skipped.
/// Returns where the line ends, in seconds (`startSeconds` when it was skipped).
double sequence(host::Synth& synth, std::string_view sound, const host::Instrument& instrument,
                std::string_view notes, double bpm, double startSeconds = 0, double gate = 0.9,
                float velocity = 1);

/// An effect's peak: about -2 dBFS, loud enough over the music, never clipping.
inline constexpr float kEffectPeak = 0.8f;

/// The score of an effect named `name`, normalised to kEffectPeak when rendered; with
/// `loopSeconds` above 0, a loop of exactly that length (rain on the roof).
host::SynthScore finish(const host::Synth& synth, const char* name, double loopSeconds = 0);

/// One note of an effect: `wave` from `start` for `hold` seconds, sliding from `hz` to `toHz`
/// (0: no slide), with its envelope, volume and square duty.
host::SynthNote tone(host::Waveform wave, double start, double hold, double hz, double toHz, host::Envelope env,
                     float volume, float duty = 0.5f);

}  // namespace layout::sounds
