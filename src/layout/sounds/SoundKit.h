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

}  // namespace layout::sounds
