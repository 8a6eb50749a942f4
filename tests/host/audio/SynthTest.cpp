/*
 * Checks the synthesizer from note names up to finished samples. Text is parsed into notes, notes
 * are added to a Synth, and render turns them into a 16-bit clip whose peaks, length and sign
 * changes are then measured. Most tests use a flat envelope, so that the expected level is simply
 * the volume times 32767. Sample positions are seconds times the sample rate, and the windows
 * measured often stop a few samples short of an edge to allow for rounding there.
 */
#include "host/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "host/HostPrinters.h"
#include "support/CaseNames.h"

namespace {

using host::Instrument;
using host::PcmClip;
using host::Synth;
using host::SynthNote;
using host::Waveform;

// Gives the largest absolute sample in [from, to). The end is cut to the clip's length, so the
// default covers everything to the end, and an empty range gives 0. Samples are widened to int, so
// -32768 counts as 32768.
int peakOf(const PcmClip& clip, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  to = std::min(to, clip.samples.size());
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(clip.samples[i])));
  return peak;
}

// The envelope's values are attack, decay, sustain level and release. With no ramps and full
// sustain, the note sounds only for its hold time and ends at start + hold.
SynthNote note(Waveform wave, double start, double hold, double hz, float volume = 0.5f) {
  SynthNote n;
  n.start = start;
  n.hold = hold;
  n.frequency = hz;
  n.instrument.wave = wave;
  n.instrument.volume = volume;
  n.instrument.envelope = {0.0f, 0.0f, 1.0f, 0.0f};  // flat: the level is the volume
  return n;
}

TEST(NoteFrequency, NamesMapToEqualTemperament) {
  EXPECT_DOUBLE_EQ(*host::noteFrequency("A4"), 440.0);
  EXPECT_NEAR(*host::noteFrequency("C4"), 261.6256, 1e-3);
  // C sharp and D flat are the same key, so both spellings must agree. The lower-case name below
  // is accepted too, and one octave down halves 440 to 220.
  EXPECT_NEAR(*host::noteFrequency("C#4"), *host::noteFrequency("Db4"), 1e-9);
  EXPECT_NEAR(*host::noteFrequency("a3"), 220.0, 1e-9);
  // In turn: nothing at all, a letter beyond G, no octave, an octave of two digits, an unknown
  // accidental, an accidental without an octave, and an octave without a letter.
  for (const char* bad : {"", "H4", "C", "C10", "Cx4", "C#", "4"})
    EXPECT_FALSE(host::noteFrequency(bad).has_value()) << bad;
}

struct SequenceCase {
  const char* label;
  const char* text;
  // Counts the notes that sound: a chord adds one for each of its pitches, a slide is a single
  // note and a rest adds none.
  std::size_t notes;
  double beats;
};

// GoogleTest finds this by argument lookup and prints the label instead of the struct's raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.label; }

class NoteSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(NoteSequence, CountsNotesAndBeats) {
  host::ParsedSequence parsed;
  std::string error;
  ASSERT_TRUE(host::parseNoteSequence(GetParam().text, parsed, error)) << error;
  EXPECT_EQ(parsed.notes.size(), GetParam().notes);
  EXPECT_DOUBLE_EQ(parsed.beats, GetParam().beats);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteSequence,
    ::testing::Values(SequenceCase{"empty", "", 0, 0},
                      SequenceCase{"default_length", "C4 E4 G4", 3, 3},
                      SequenceCase{"lengths_and_fractions", "C4:0.5 E4:1/4 G4:2", 3, 2.75},
                      SequenceCase{"rests_and_bars_count", "C4 | r:2 | D4:1 r", 2, 5},
                      SequenceCase{"chord_is_one_step", "C4+E4+G4:2 C5", 4, 3},
                      SequenceCase{"slide", "C4~C5:0.5", 1, 0.5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NoteSequence, ABadTokenIsNamedAndNothingIsKept) {
  host::ParsedSequence parsed;
  std::string error;
  // The first text begins with a good note, so the empty result shows that notes read before the
  // bad token are dropped as well.
  for (const char* bad : {"C4 X9", "C4:0", "C4:-1", "C4:1/0", "C4~", "C4+:1", "C4:abc"}) {
    EXPECT_FALSE(host::parseNoteSequence(bad, parsed, error)) << bad;
    EXPECT_EQ(error.rfind("bad note '", 0), 0u) << error;
    EXPECT_TRUE(parsed.notes.empty());
  }
  // Tokens are counted from 1, so X9 after C4 is token 2.
  host::parseNoteSequence("C4 X9", parsed, error);
  EXPECT_EQ(error.rfind("bad note 'X9' (token 2)", 0), 0u) << error;
}

TEST(Synth, LengthFollowsTheNotesAndTheirRelease) {
  Synth synth(8000);
  // Start 0.25 + hold 0.5 + release 0.25 makes 1.0 s, or 8000 samples at this rate. The note
  // begins at sample 2000, and the silence check stops ten samples earlier.
  SynthNote n = note(Waveform::Sine, 0.25, 0.5, 440);
  n.instrument.envelope.release = 0.25f;
  synth.addNote(n);
  EXPECT_DOUBLE_EQ(synth.endSeconds(), 1.0);
  const PcmClip clip = synth.render("tone");
  EXPECT_EQ(clip.name, "tone");
  EXPECT_EQ(clip.sampleRate, 8000);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_EQ(clip.samples.size(), 8000u);
  EXPECT_EQ(peakOf(clip, 0, 1990), 0) << "silent before the note starts";
  EXPECT_LT(peakOf(clip, 7990), 0.01 * 32767) << "faded out by the end of the release";

  // A length given in the options replaces the one worked out from the notes: 2 s at 8000 samples
  // a second.
  host::RenderOptions fixed;
  fixed.seconds = 2.0;
  EXPECT_EQ(synth.render("long", fixed).samples.size(), 16000u);
}

TEST(Synth, WithoutNotesTheClipIsEmptyOrSilent) {
  Synth synth;
  EXPECT_TRUE(synth.render("none").samples.empty());
  host::RenderOptions options;
  options.seconds = 0.5;
  const PcmClip clip = synth.render("quiet", options);
  // Half a second gives 22050 samples, so a Synth made without a rate uses 44100.
  EXPECT_EQ(clip.samples.size(), 22050u);
  EXPECT_EQ(peakOf(clip), 0);
}

TEST(Synth, IgnoresNotesThatCannotSound) {
  Synth synth;
  // No hold time, no frequency and a start that is not a number: each is dropped when added, not
  // at rendering.
  synth.addNote(note(Waveform::Sine, 0, 0, 440));
  synth.addNote(note(Waveform::Sine, 0, 1, 0));
  synth.addNote(note(Waveform::Sine, NAN, 1, 440));
  EXPECT_EQ(synth.noteCount(), 0u);
}

class WaveformPeak : public ::testing::TestWithParam<Waveform> {};

TEST_P(WaveformPeak, PeakMatchesTheVolume) {
  Synth synth(22050);
  synth.addNote(note(GetParam(), 0, 0.5, 220, 0.5f));
  const PcmClip clip = synth.render("wave");
  const int peak = peakOf(clip);
  EXPECT_GT(peak, 0.40 * 32767);
  // The extra 1 leaves room for rounding to a whole sample.
  EXPECT_LE(peak, 0.5 * 32767 + 1);
}

INSTANTIATE_TEST_SUITE_P(All, WaveformPeak,
                         ::testing::Values(Waveform::Square, Waveform::Triangle, Waveform::Sine,
                                           Waveform::Sawtooth, Waveform::Noise),
    testing_support::ByPrint());

TEST(Synth, EnvelopeShapesTheLevel) {
  Synth synth(10000);
  SynthNote n = note(Waveform::Square, 0, 1.0, 100, 1.0f);
  // At 10000 samples a second the attack ends at sample 1000, the decay at 2000, the hold at 10000
  // and the release at 12000. A straight release from 0.5 would be down to 0.05 when the last 200
  // samples begin, under the 0.06 allowed.
  n.instrument.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
  synth.addNote(n);
  const PcmClip clip = synth.render("adsr");
  ASSERT_EQ(clip.samples.size(), 12000u);
  EXPECT_LT(peakOf(clip, 0, 200), 0.25 * 32767) << "still rising during the attack";
  EXPECT_GT(peakOf(clip, 900, 1100), 0.95 * 32767) << "full at the end of the attack";
  EXPECT_NEAR(peakOf(clip, 5000, 6000), 0.5 * 32767, 200) << "held at the sustain level";
  EXPECT_LT(peakOf(clip, 11800, 12000), 0.06 * 32767) << "nearly gone at the end of the release";
}

TEST(Synth, SlideEndsAtTheTargetPitch) {
  // Count zero crossings in the first and last tenth of a sliding square wave.
  Synth synth(44100);
  SynthNote n = note(Waveform::Square, 0, 1.0, 200, 0.5f);
  n.endFrequency = 800;
  synth.addNote(n);
  const PcmClip clip = synth.render("slide");
  // A square wave changes sign twice a cycle, so the count over a window is 2 * frequency *
  // seconds. Starting at from + 1 keeps the look back inside the window.
  const auto crossings = [&](std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
      if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++count;
    return count;
  };
  const int early = crossings(0, 4410), late = crossings(39690, 44100);
  // The factors suit a slide by equal ratios: from 200 to 800 Hz the pitch in the middle of the
  // first tenth is 200 * 4^0.05, about 1.07 times the start, and in the last tenth about 0.93
  // times the target.
  EXPECT_NEAR(early, 2 * 200 * 0.1 * 1.07, 8);  // starts near 200 Hz (slightly above by 0.1 s)
  EXPECT_NEAR(late, 2 * 800 * 0.1 * 0.94, 12);  // ends near 800 Hz
}

TEST(Synth, LoudMixIsTurnedDownInsteadOfClipping) {
  Synth synth(8000);
  // Six equal waves in step add up to 5.4 times full scale. The peak must end just below the
  // limit, not flattened against it.
  for (int i = 0; i < 6; ++i) synth.addNote(note(Waveform::Square, 0, 0.2, 100, 0.9f));
  const PcmClip clip = synth.render("loud");
  const int peak = peakOf(clip);
  EXPECT_LT(peak, 32767);
  EXPECT_GT(peak, 0.95 * 32767);
}

TEST(Synth, NormalizeSetsThePeak) {
  Synth synth(8000);
  synth.addNote(note(Waveform::Sine, 0, 0.2, 100, 0.1f));
  host::RenderOptions options;
  // Normalizing also turns a quiet clip up: 0.1 of full scale becomes 0.8.
  options.normalizePeak = 0.8f;
  EXPECT_NEAR(peakOf(synth.render("n", options)), 0.8 * 32767, 2);
}

TEST(Synth, LoopWrapsTheTailToTheStart) {
  Synth synth(8000);
  // The note ends at 1.1 s, so 800 samples wrap round to the start. Samples 900 to 7000 lie
  // between that tail and the note's own start at 7200.
  synth.addNote(note(Waveform::Square, 0.9, 0.2, 100, 0.5f));  // runs 0.1 s past the end
  host::RenderOptions options;
  options.seconds = 1.0;
  options.loop = true;
  const PcmClip looped = synth.render("loop", options);
  EXPECT_GT(peakOf(looped, 0, 700), 0.4 * 32767);
  EXPECT_EQ(peakOf(looped, 900, 7000), 0);
  options.loop = false;
  EXPECT_EQ(peakOf(synth.render("cut", options), 0, 700), 0);
}

TEST(Synth, RendersAreDeterministicAndSeeded) {
  // The noise makes the seed audible, so different seeds must give different samples. EXPECT is
  // used here because ASSERT returns without a value, which a lambda returning a clip cannot do.
  const auto make = [](std::uint32_t seed) {
    Synth synth(22050, seed);
    Instrument hiss;
    hiss.wave = Waveform::Noise;
    hiss.lowpassHz = 3000;
    EXPECT_TRUE(synth.addSequence(hiss, "C6:0.25 r:0.25 C6:0.5", 120).ok);
    Instrument lead;
    lead.vibratoHz = 5;
    lead.vibratoCents = 20;
    EXPECT_TRUE(synth.addSequence(lead, "C4 E4 G4~C5", 120).ok);
    return synth.render("seeded");
  };
  EXPECT_EQ(make(7).samples, make(7).samples);
  EXPECT_NE(make(7).samples, make(8).samples);
}

TEST(Synth, SequenceTimingFollowsTheTempo) {
  Synth synth(8000);
  Instrument plain;
  plain.envelope = {0, 0, 1, 0};
  const host::SequenceResult result = synth.addSequence(plain, "C4:1 r:1 E4:2 r:1", 120, 0.5, 1.0);
  ASSERT_TRUE(result.ok) << result.error;
  // At 120 beats a minute a beat is 0.5 s; the five beats start at 0.5 s and end at 3.0 s.
  EXPECT_DOUBLE_EQ(result.endSeconds, 0.5 + 5 * 0.5);  // trailing rest counted
  const PcmClip clip = synth.render("seq");
  EXPECT_GT(peakOf(clip, 4000, 4900), 0) << "first note: 0.5 to 1.0 s";
  EXPECT_EQ(peakOf(clip, 8010, 11990), 0) << "the rest: 1.0 to 1.5 s";
  EXPECT_GT(peakOf(clip, 12010, 19990), 0) << "second note: 1.5 to 2.5 s";

  const auto bad = synth.addSequence(plain, "C4 Q4", 120);
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("Q4"), std::string::npos);
  EXPECT_FALSE(synth.addSequence(plain, "C4", 0).ok);
  // Still the two notes of the first sequence: neither the good C4 before Q4 nor the one at tempo
  // 0 was kept.
  EXPECT_EQ(synth.noteCount(), 2u) << "a refused sequence adds nothing";
}

}  // namespace
