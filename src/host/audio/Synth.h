#pragma once
// A small chiptune synthesiser: notes with a waveform, an ADSR envelope, an optional pitch
// slide and vibrato are mixed into one PcmClip. Sound effects and music loops are built from
// recipes in code at start-up, so the game ships no sound files. Rendering is deterministic:
// the same notes give the same samples on every run and machine (noise comes from a seeded
// generator per note, the mix is summed in the order the notes were added).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/PcmClip.h"

namespace host {

enum class Waveform : std::uint8_t {
  Square,    ///< two levels; `duty` sets the share of the period spent high
  Triangle,  ///< soft and round, good for bass
  Sine,      ///< pure tone
  Sawtooth,  ///< bright and buzzy
  Noise,     ///< a new random level `frequency` times a second (high: hiss, low: rumble)
};

/// Attack, decay and release in seconds; sustain is a level from 0 to 1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
};

/// How a voice sounds; every note played with it shares these.
struct Instrument {
  Waveform wave = Waveform::Square;
  Envelope envelope;
  float volume = 0.5f;       ///< peak amplitude of one note, 0 to 1 of full scale
  float duty = 0.5f;         ///< square only: 0.05 to 0.95
  float vibratoHz = 0;       ///< pitch wobble rate; 0 = none
  float vibratoCents = 0;    ///< pitch wobble depth in hundredths of a semitone
  float lowpassHz = 0;       ///< one-pole low-pass cut-off; 0 = off
};

/// One note placed in time.
struct SynthNote {
  double start = 0;         ///< seconds from the start of the clip
  double hold = 0.1;        ///< seconds from the start until the release begins
  double frequency = 440;   ///< Hz at the start
  double endFrequency = 0;  ///< Hz reached at the end of the hold (a slide); 0 = no slide
  Instrument instrument;
  float velocity = 1;       ///< scales the instrument's volume, 0 to 1
};

/// A note of a parsed sequence, in beats.
struct SequenceNote {
  double beat = 0;          ///< when it starts, from the start of the sequence
  double beats = 1;         ///< how long it lasts
  double frequency = 0;     ///< Hz
  double endFrequency = 0;  ///< Hz at its end for a slide, else 0
};

/// Note text after parsing: the notes in order and the length of the whole, rests included.
struct ParsedSequence {
  std::vector<SequenceNote> notes;
  double beats = 0;
};

/// The frequency of a note name such as "A4" (440 Hz), "C#5", "Eb3" or "c4"; nullopt when the
/// name is not a note of octaves -1 to 9.
std::optional<double> noteFrequency(std::string_view name);

/// Parses note text: tokens separated by blanks, each `PITCH[:BEATS]`, a slide
/// `PITCH~PITCH[:BEATS]`, a chord `PITCH+PITCH+...[:BEATS]` or a rest `r[:BEATS]`; BEATS is a
/// decimal ("0.5") or a fraction ("1/3") and defaults to 1; `|` bar lines are ignored. On a bad
/// token it returns false, leaves `out` as it was, and `error` names the token and its position.
bool parseNoteSequence(std::string_view text, ParsedSequence& out, std::string& error);

/// How a render ends.
struct RenderOptions {
  double seconds = 0;        ///< clip length; 0 = up to the end of the last release
  bool loop = false;         ///< sound past `seconds` wraps round to the start (seamless loops)
  float normalizePeak = 0;   ///< when > 0, the loudest sample is scaled to this share of full scale
};

/// What adding a sequence gave.
struct SequenceResult {
  bool ok = false;
  double endSeconds = 0;  ///< where the sequence's last beat ends (not counting releases)
  std::string error;      ///< why it was refused; nothing was added then
};

class Synth {
 public:
  /// A synthesiser writing mono clips at `sampleRate` Hz; `seed` fixes every noise note.
  explicit Synth(int sampleRate = 44100, std::uint32_t seed = 1);

  /// Adds one note; a note with a non-positive hold or frequency is ignored.
  void addNote(const SynthNote& note);
  /// Adds note text (see parseNoteSequence) played with `instrument` at `bpm` beats a minute
  /// from `startSeconds`; each note is held for `gate` of its length, then released.
  SequenceResult addSequence(const Instrument& instrument, std::string_view notes, double bpm,
                             double startSeconds = 0, double gate = 0.9, float velocity = 1);
  /// Seconds from the clip start to the end of the last release (0 without notes).
  double endSeconds() const;
  /// Mixes every note into a clip named `name`. The mix never clips: a mix louder than full
  /// scale is scaled down to fit. Runs in time proportional to the notes' total length.
  PcmClip render(std::string name, const RenderOptions& options = RenderOptions()) const;

  int sampleRate() const { return sampleRate_; }
  std::size_t noteCount() const { return notes_.size(); }

 private:
  friend class SynthRendering;
  int sampleRate_;
  std::uint32_t seed_;
  std::vector<SynthNote> notes_;
};

/// A clip still to be rendered: its notes, how its render ends and its name. Its length is known
/// before any sample is, so a device can take it at once and render it when it has the time.
struct SynthScore {
  std::string name;
  Synth synth;
  RenderOptions options;

  /// Samples the rendered clip holds.
  std::size_t sampleCount() const;
  /// Its length in seconds.
  double seconds() const;
  /// All of it at once (the same as rendering it with a SynthRendering).
  PcmClip render() const { return synth.render(name, options); }
};

/// A render done a few notes at a time (a frame's spare milliseconds at a time, where there is
/// no thread to give it to). The notes are mixed in the order they were added and the clip is
/// finished as Synth::render finishes it, so the samples are the same.
class SynthRendering {
 public:
  explicit SynthRendering(SynthScore score);

  /// Mixes up to `notes` more notes; true when every note is in.
  bool mixNotes(std::size_t notes);
  bool mixed() const { return next_ >= score_.synth.notes_.size(); }
  /// Mixes whatever is left, scales the mix and gives the clip; call once.
  PcmClip finish();
  const std::string& name() const { return score_.name; }

 private:
  SynthScore score_;
  std::vector<float> mix_;
  std::size_t next_ = 0;
};

}  // namespace host
