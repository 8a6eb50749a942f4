/*
 * Builds three looping pieces as synthesiser scores. In each, a list of chords, one to a bar, is
 * turned into text parts for the bass and the accompaniment; sequence() lays these and a
 * hand-written tune on one Synth, and the drums are added directly as notes. The number of chords
 * also sets the bars of drums and the loop's length, so the tune must have as many bars as the
 * list has chords. All notes go in before finish() joins the Synth to its loop settings.
 */
#include "layout/sounds/FarmMusic.h"

#include <string>
#include <vector>

#include "host/audio/Synth.h"
#include "layout/sounds/SoundKit.h"

namespace layout::sounds {

using host::Instrument;
using host::Synth;
using host::SynthNote;
using host::Waveform;

namespace {

constexpr float kMusicPeak = 0.6f;  // about -4.4 dBFS: under the effects, which peak higher
// The drums, the pad and the loop length follow this number; the bass and arpeggio patterns are
// written out for four beats and would have to change with it.
constexpr int kBeatsPerBar = 4;

/// A triad of C major's own chords, by its root as a MIDI number.
struct Chord {
  int root;    ///< MIDI number of the root in the bass octave (36 = C2 ... 47 = B2)
  bool minor;
  // Four semitones make a major third, three a minor one: C (36) gives 40, E2, and Dm (38) gives
  // 41, F2. The fifth is seven semitones up in both.
  int third() const { return root + (minor ? 3 : 4); }
  int fifth() const { return root + 7; }
};

constexpr Chord C{36, false}, Dm{38, true}, F{41, false}, G{43, false}, Am{45, true};

// MIDI 12 is C0, hence the minus one: 43 gives 43 % 12 = 7, "G", and 43 / 12 - 1 = 2, so "G2". The
// number indexes the table and must not be negative.
std::string noteName(int midi) {
  static const char* const kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
}

// Writes one note in the text form sequence() reads, with a closing space so that notes can simply
// be joined: note(43, 1.5) gives "G2:1.500000 ".
std::string note(int midi, double beats) { return noteName(midi) + ":" + std::to_string(beats) + " "; }

enum class BassStyle { Walking, Gentle, Bouncy };

// Each style must add up to four beats a chord, or the bass drifts from the tune: Walking is
// 1+1+1+1, Gentle 2+1.5+0.5, Bouncy four times 0.5+0.5. Over C, Walking plays C2 G2 C3 G2.
std::string bassLine(const std::vector<Chord>& chords, BassStyle style) {
  std::string out;
  for (const Chord& c : chords) {
    switch (style) {
      case BassStyle::Walking:
        out += note(c.root, 1) + note(c.fifth(), 1) + note(c.root + 12, 1) + note(c.fifth(), 1);
        break;
      case BassStyle::Gentle:
        out += note(c.root, 2) + note(c.fifth(), 1.5) + note(c.third() + 12, 0.5);
        break;
      case BassStyle::Bouncy:
        for (int i = 0; i < 4; ++i) out += note(c.root, 0.5) + note(c.root + 12, 0.5);
        break;
    }
    out += "| ";
  }
  return out;
}

/// Broken chords in eighths two octaves above the bass.
std::string arpeggio(const std::vector<Chord>& chords) {
  std::string out;
  for (const Chord& c : chords) {
    // Eight eighths fill the bar. Over C, with the 24 semitones added below, they are C4 E4 G4 E4
    // C5 G4 E4 G4.
    const int pattern[] = {c.root, c.third(), c.fifth(), c.third(), c.root + 12, c.fifth(), c.third(), c.fifth()};
    for (int midi : pattern) out += note(midi + 24, 0.5);
    out += "| ";
  }
  return out;
}

/// Held chords, one a bar, an octave and a half up: a soft bed under the tune.
std::string pad(const std::vector<Chord>& chords) {
  std::string out;
  // The plus signs join three notes into one chord: C becomes "C4+E4+G4:4 ".
  for (const Chord& c : chords)
    out += noteName(c.root + 24) + "+" + noteName(c.third() + 24) + "+" + noteName(c.fifth() + 24) +
           ":" + std::to_string(kBeatsPerBar) + " ";
  return out;
}

struct Drums {
  bool kick = true, snare = true, hats = true;
  float level = 1.0f;
};

// Kick on beats one and three, snare on two and four, a hat halfway through each beat. Times come
// from the bar and beat numbers, not a running sum, so rounding does not build up: at 120 bpm the
// last beat of the third bar falls at (2 * 4 + 3) * 0.5 = 5.5 s.
void addDrums(Synth& synth, int bars, double bpm, const Drums& d) {
  const double beat = 60.0 / bpm;
  for (int bar = 0; bar < bars; ++bar) {
    for (int b = 0; b < kBeatsPerBar; ++b) {
      const double t = (bar * kBeatsPerBar + b) * beat;
      if (d.kick && (b == 0 || b == 2)) {
        SynthNote kick;
        kick.start = t;
        kick.hold = 0.07;
        kick.frequency = 160;
        kick.endFrequency = 45;
        kick.instrument.wave = Waveform::Sine;
        kick.instrument.envelope = {0.001f, 0.06f, 0.5f, 0.06f};
        kick.instrument.volume = 0.7f * d.level;
        synth.addNote(kick);
      }
      if (d.snare && (b == 1 || b == 3)) {
        SynthNote snare;
        snare.start = t;
        snare.hold = 0.05;
        snare.frequency = 5000;
        snare.instrument.wave = Waveform::Noise;
        snare.instrument.envelope = {0.001f, 0.05f, 0.3f, 0.08f};
        snare.instrument.volume = 0.28f * d.level;
        snare.instrument.lowpassHz = 4000;
        synth.addNote(snare);
      }
      if (d.hats) {
        SynthNote hat;
        hat.start = t + beat / 2;
        hat.hold = 0.015;
        hat.frequency = 12000;
        hat.instrument.wave = Waveform::Noise;
        hat.instrument.envelope = {0.001f, 0.015f, 0.2f, 0.03f};
        hat.instrument.volume = 0.14f * d.level;
        synth.addNote(hat);
      }
    }
  }
}

// The voice of the tunes, which choose its wave, duty and volume. Its vibrato is slight: 10 cents,
// a tenth of a semitone.
Instrument lead(Waveform wave, float duty, float volume) {
  Instrument i;
  i.wave = wave;
  i.duty = duty;
  i.volume = volume;
  i.envelope = {0.008f, 0.1f, 0.6f, 0.12f};
  i.vibratoHz = 5.5f;
  i.vibratoCents = 10;
  return i;
}

Instrument bass() {
  Instrument i;
  i.wave = Waveform::Triangle;
  i.volume = 0.55f;
  i.envelope = {0.004f, 0.08f, 0.7f, 0.06f};
  return i;
}

Instrument softSquare(float volume) {
  Instrument i;
  i.wave = Waveform::Square;
  i.duty = 0.125f;
  i.volume = volume;
  i.envelope = {0.004f, 0.1f, 0.3f, 0.08f};
  i.lowpassHz = 3000;
  return i;
}

// The length comes from the bars, not from the last note, so the loop keeps the beat when it
// starts again: 12 bars at 100 bpm last 12 * 4 * 60 / 100 = 28.8 s.
host::SynthScore finish(const Synth& synth, const char* name, int bars, double bpm) {
  host::RenderOptions options;
  options.seconds = bars * kBeatsPerBar * 60.0 / bpm;
  options.loop = true;
  options.normalizePeak = kMusicPeak;
  return host::SynthScore{name, synth, options};
}

}  // namespace

host::SynthScore musica_1() {
  const char* name = "musica_1";
  const double bpm = 120;
  const std::vector<Chord> chords = {C, G, Am, F, C, G, F, C, C, G, Am, F, C, G, F, C};
  Synth synth(kSampleRate, 101);
  sequence(synth, name, lead(Waveform::Square, 0.25f, 0.34f),
           "E5:1 G5:1 E5:0.5 D5:0.5 C5:1 | D5:1 B4:1 G4:1 r:1 | C5:1 E5:1 A5:1 G5:1 | "
           "F5:1.5 E5:0.5 D5:1 C5:1 | E5:0.5 F5:0.5 G5:1 G5:1 E5:1 | D5:1 G5:1 B4:1 D5:1 | "
           "C5:1 A4:1 F5:1 A5:1 | G5:1 E5:1 C5:2 | "
           "G5:1 C6:1 B5:0.5 A5:0.5 G5:1 | B5:1 A5:0.5 G5:0.5 D5:2 | E5:1 A5:1 C6:1 B5:1 | "
           "A5:1 G5:0.5 F5:0.5 A5:2 | G5:1 E5:1 G5:1 C6:1 | B5:1.5 A5:0.5 G5:1 D5:1 | "
           "F5:1 A5:1 G5:1 F5:1 | E5:1 D5:1 C5:2",
           bpm, 0, 0.85);
  sequence(synth, name, bass(), bassLine(chords, BassStyle::Walking), bpm, 0, 0.8);
  sequence(synth, name, softSquare(0.12f), arpeggio(chords), bpm, 0, 0.7);
  addDrums(synth, static_cast<int>(chords.size()), bpm, Drums{});
  return finish(synth, name, static_cast<int>(chords.size()), bpm);
}

host::SynthScore musica_2() {
  const char* name = "musica_2";
  const double bpm = 100;
  const std::vector<Chord> chords = {C, Am, F, G, C, Am, Dm, G, F, G, C, C};
  Synth synth(kSampleRate, 102);
  sequence(synth, name, lead(Waveform::Triangle, 0.5f, 0.5f),
           "G4:2 E5:1 D5:1 | C5:2 A4:2 | A4:1 C5:1 F5:1.5 E5:0.5 | D5:3 r:1 | "
           "E5:2 G5:1 E5:1 | C5:2 E5:1 C5:1 | D5:1.5 E5:0.5 F5:1 A5:1 | G5:3 r:1 | "
           "A5:1 G5:1 F5:1 C5:1 | D5:1 E5:1 F5:1 B4:1 | C5:2 E5:1 G5:1 | C6:3 r:1",
           bpm, 0, 0.95);
  // The 0.3 s start given below is half a beat at 100 bpm, so it must change with bpm, and the
  // echo's notes must stay those of the tune above. The tune's closing rest leaves room for the
  // delay: the echo's last note is written to end at 47 * 0.6 + 0.3 = 28.5 s, before the loop's
  // 28.8.
  Instrument echo = lead(Waveform::Square, 0.125f, 0.1f);
  echo.lowpassHz = 2000;
  // The same tune, quieter and an eighth later: a soft echo.
  sequence(synth, name, echo,
           "G4:2 E5:1 D5:1 | C5:2 A4:2 | A4:1 C5:1 F5:1.5 E5:0.5 | D5:3 r:1 | "
           "E5:2 G5:1 E5:1 | C5:2 E5:1 C5:1 | D5:1.5 E5:0.5 F5:1 A5:1 | G5:3 r:1 | "
           "A5:1 G5:1 F5:1 C5:1 | D5:1 E5:1 F5:1 B4:1 | C5:2 E5:1 G5:1 | C6:3 r:1",
           bpm, 0.3, 0.8);
  sequence(synth, name, bass(), bassLine(chords, BassStyle::Gentle), bpm, 0, 0.9);
  Instrument bed;
  bed.wave = Waveform::Triangle;
  bed.volume = 0.09f;
  bed.envelope = {0.3f, 0.5f, 0.7f, 0.4f};
  sequence(synth, name, bed, pad(chords), bpm, 0, 0.95);
  // Hats alone, at 0.14 * 0.7 = 0.098 volume, keep this loop the gentle one.
  addDrums(synth, static_cast<int>(chords.size()), bpm, Drums{false, false, true, 0.7f});
  return finish(synth, name, static_cast<int>(chords.size()), bpm);
}

host::SynthScore musica_3() {
  const char* name = "musica_3";
  const double bpm = 132;
  const std::vector<Chord> chords = {C, F, G, C, Am, F, G, G, C, F, G, Am, F, G, C, C};
  Synth synth(kSampleRate, 103);
  sequence(synth, name, lead(Waveform::Square, 0.5f, 0.26f),
           "C5:0.5 C5:0.5 E5:0.5 G5:0.5 A5:1 G5:1 | F5:0.5 A5:0.5 C6:1 A5:1 F5:1 | "
           "G5:0.5 F5:0.5 E5:0.5 D5:0.5 B4:1 D5:1 | C5:1 E5:1 C5:2 | "
           "A4:0.5 C5:0.5 E5:0.5 A5:0.5 G5:1 E5:1 | F5:0.5 E5:0.5 D5:0.5 C5:0.5 A4:2 | "
           "B4:0.5 D5:0.5 G5:1 F5:0.5 E5:0.5 D5:1 | G5:1 A5:1 B5:1 r:1 | "
           "C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:1 G5:1 | A5:0.5 G5:0.5 F5:0.5 E5:0.5 C5:2 | "
           "D5:0.5 E5:0.5 F5:0.5 G5:0.5 B5:1 G5:1 | A5:1 E5:1 C5:1 E5:1 | "
           "F5:0.5 G5:0.5 A5:1 C6:1 A5:1 | G5:0.5 A5:0.5 B5:1 D6:1 B5:1 | C6:1 G5:1 E5:1 G5:1 | C6:2 r:2",
           bpm, 0, 0.6);
  sequence(synth, name, bass(), bassLine(chords, BassStyle::Bouncy), bpm, 0, 0.55);
  sequence(synth, name, softSquare(0.09f), arpeggio(chords), bpm, 0, 0.5);
  addDrums(synth, static_cast<int>(chords.size()), bpm, Drums{true, true, true, 0.9f});
  return finish(synth, name, static_cast<int>(chords.size()), bpm);
}

std::vector<host::SynthScore> music() {
  std::vector<host::SynthScore> out;
  out.push_back(musica_1());
  out.push_back(musica_2());
  out.push_back(musica_3());
  return out;
}

}  // namespace layout::sounds
