/*
 * Turns note text or single notes into 16-bit mono samples. addSequence has parseNoteSequence
 * place the notes in beats, scales them to seconds and passes each one through addNote, which
 * drops what could not be rendered. Rendering works on a copy of the synth held in a SynthScore:
 * mixNotes has renderNote add note after note to one float buffer, and next_ remembers how far it
 * got. The gain depends on the peak of the whole mix, so finish mixes what is left before it
 * scales and converts the samples.
 */
#include "host/audio/Synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/core/FloatText.h"

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Splits at the first slash and parses both sides by calling itself, so "1/3" gives 0.333 and
// "1/2/4" is read as 1/(2/4) = 2. An empty side or a zero divisor gives nullopt.
std::optional<double> parseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const std::size_t slash = s.find('/');
  if (slash != std::string_view::npos) {
    const auto top = parseNumber(s.substr(0, slash));
    const auto bottom = parseNumber(s.substr(slash + 1));
    if (!top || !bottom || *bottom == 0) return std::nullopt;
    return *top / *bottom;
  }
  double value = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = host::floatFromChars(s.data(), end, value);
  // The number must use up the whole text, so "1.5x" is refused, as are infinity and NaN.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// Samples needed to hold `seconds`, rounding up but not for floating-point dust
/// (1.2 s at 10 kHz is 12000 samples, not 12001).
std::size_t samplesFor(double seconds, int sampleRate) {
  // Written as a negation so that NaN also gives 0 samples instead of reaching the cast.
  if (!(seconds > 0)) return 0;
  return static_cast<std::size_t>(std::ceil(seconds * sampleRate - 1e-3));
}

/// A small, fast generator with a fixed sequence for a seed (xorshift32).
struct NoiseSource {
  std::uint32_t state;
  // Zero is replaced because xorshift maps zero to itself and would give the same level for ever.
  explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x9e3779b9u) {}
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;  // -1 .. 1
  }
};

/// Envelope level at `t` seconds after the note began, for a note held `hold` seconds.
double envelopeLevel(const Envelope& env, double t, double hold) {
  // Neither division can meet a zero: with no attack `at < a` is false from the first sample on,
  // and with no decay `at < a + d` is false once the attack is over.
  const auto sustained = [&](double at) {
    const double a = std::max<double>(env.attack, 0);
    const double d = std::max<double>(env.decay, 0);
    const double s = std::clamp<double>(env.sustain, 0, 1);
    if (at < a) return at / a;
    if (at < a + d) return 1.0 - (1.0 - s) * (at - a) / d;
    return s;
  };
  if (t < hold) return sustained(t);
  const double r = std::max<double>(env.release, 0);
  if (r <= 0 || t >= hold + r) return 0;
  // The release fades from the level the note had reached, not from the sustain level: with an
  // attack of 0.1 s and a hold of 0.05 s it starts at 0.5, so there is no jump.
  return sustained(hold) * (1.0 - (t - hold) / r);
}

/// Mixes one note into `mix` (which may be shorter than the note: the rest is dropped).
void renderNote(const SynthNote& note, int sampleRate, std::uint32_t seed, std::vector<float>& mix,
                bool wrap) {
  const Instrument& ins = note.instrument;
  const double release = std::max<double>(ins.envelope.release, 0);
  const auto first = static_cast<long long>(std::llround(note.start * sampleRate));
  const auto count = static_cast<long long>(samplesFor(note.hold + release, sampleRate));
  const auto size = static_cast<long long>(mix.size());
  // An empty mix has to return here, since wrapping takes the position modulo its size.
  if (size == 0) return;

  const double amplitude = std::clamp<double>(ins.volume, 0, 1) *
                           std::clamp<double>(note.velocity, 0, 1);
  const double duty = std::clamp<double>(ins.duty, 0.05, 0.95);
  const bool slides = note.endFrequency > 0 && note.endFrequency != note.frequency;
  const double slideRatio = slides ? note.endFrequency / note.frequency : 1.0;
  // An alpha of 1 makes the filter below copy the wave unchanged, so the loop needs no separate
  // path for "off".
  const double lowpassAlpha =
      ins.lowpassHz > 0 ? 1.0 - std::exp(-2.0 * kPi * ins.lowpassHz / sampleRate) : 1.0;
  NoiseSource noise(seed);
  double noiseLevel = noise.next();
  double phase = 0;
  double filtered = 0;

  for (long long i = 0; i < count; ++i) {
    long long at = first + i;
    // The part of a note before the clip start is skipped, yet `t` still counts from the note's
    // own start, so envelope and slide are already under way at sample 0.
    if (at < 0) continue;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    const double t = static_cast<double>(i) / sampleRate;
    double frequency = note.frequency;
    // The slide moves by equal ratios, so it sounds even: from 440 to 880 Hz it passes 622 Hz
    // halfway through the hold. The min keeps the end pitch during the release.
    if (slides) frequency *= std::pow(slideRatio, std::min(t, note.hold) / note.hold);
    if (ins.vibratoHz > 0 && ins.vibratoCents != 0)
      frequency *= std::pow(2.0, ins.vibratoCents / 1200.0 * std::sin(2.0 * kPi * ins.vibratoHz * t));

    double wave = 0;
    switch (ins.wave) {
      case Waveform::Square: wave = phase < duty ? 1.0 : -1.0; break;
      case Waveform::Triangle: wave = 1.0 - 4.0 * std::abs(phase - 0.5); break;
      case Waveform::Sine: wave = std::sin(2.0 * kPi * phase); break;
      case Waveform::Sawtooth: wave = 2.0 * phase - 1.0; break;
      case Waveform::Noise: wave = noiseLevel; break;
    }
    // Phase counts periods and stays in 0 to 1. Adding up steps, rather than computing it from
    // `t`, keeps the wave continuous while slide and vibrato change the frequency. The floor also
    // copes with steps longer than one period.
    phase += frequency / sampleRate;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      noiseLevel = noise.next();
    }
    filtered += lowpassAlpha * (wave - filtered);
    mix[static_cast<std::size_t>(at)] +=
        static_cast<float>(filtered * amplitude * envelopeLevel(ins.envelope, t, note.hold));
  }
}

bool parsePitch(std::string_view text, double& frequency) {
  const auto f = noteFrequency(text);
  if (!f) return false;
  frequency = *f;
  return true;
}

}  // namespace

std::optional<double> noteFrequency(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  char letter = name[0];
  // The first character is read as the letter and only the second as an accidental, so "bb4" is B
  // flat.
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  std::size_t pos = 1;
  // The semitone may leave 0 to 11 here; the sum below carries it into the next octave, so "Cb4"
  // becomes 59, the same as "B3".
  if (name[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (name[pos] == 'b') {
    --semitone;
    ++pos;
  }
  int octave = 0;
  const std::string_view digits = name.substr(pos);
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, octave);
  if (digits.empty() || ec != std::errc() || ptr != end || octave < -1 || octave > 9)
    return std::nullopt;
  const int midi = (octave + 1) * 12 + semitone;  // A4 = 69
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Notes gather in a local list and reach `out` only after the last token has passed, which is what
// keeps `out` unchanged on failure.
bool parseNoteSequence(std::string_view text, ParsedSequence& out, std::string& error) {
  std::vector<SequenceNote> notes;
  double beat = 0;
  int index = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' ||
                                 text[pos] == '\r' || text[pos] == '|'))
      ++pos;
    if (pos >= text.size()) break;
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' &&
           text[end] != '\r' && text[end] != '|')
      ++end;
    const std::string_view token = text.substr(pos, end - pos);
    pos = end;
    ++index;
    const auto fail = [&](std::string_view why) {
      error = "bad note '" + std::string(token) + "' (token " + std::to_string(index) + "): " +
              std::string(why);
      return false;
    };

    std::string_view pitch = token;
    double beats = 1;
    const std::size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
      pitch = token.substr(0, colon);
      const auto length = parseNumber(token.substr(colon + 1));
      if (!length || *length <= 0) return fail("the length must be a positive number of beats");
      beats = *length;
    }
    if (pitch == "r") {
      beat += beats;
      continue;
    }
    // Slides are tested before chords, so "C4~E4+G4" fails: "E4+G4" is not a note name.
    const std::size_t tilde = pitch.find('~');
    if (tilde != std::string_view::npos) {
      SequenceNote note{beat, beats, 0, 0};
      if (!parsePitch(pitch.substr(0, tilde), note.frequency) ||
          !parsePitch(pitch.substr(tilde + 1), note.endFrequency))
        return fail("a slide is two note names joined by '~'");
      notes.push_back(note);
    } else {
      std::size_t start = 0;
      // The `<=` lets an empty last piece through to parsePitch, which refuses it. With `<`, "C4+"
      // would pass as C4 and ":2" as a token without notes.
      while (start <= pitch.size()) {
        std::size_t plus = pitch.find('+', start);
        if (plus == std::string_view::npos) plus = pitch.size();
        SequenceNote note{beat, beats, 0, 0};
        if (!parsePitch(pitch.substr(start, plus - start), note.frequency))
          return fail("expected a note name such as C4, F#3 or Bb5, or r for a rest");
        notes.push_back(note);
        start = plus + 1;
      }
    }
    // Chord notes share one start, so the beat moves on once per token.
    beat += beats;
  }
  out.notes = std::move(notes);
  out.beats = beat;
  return true;
}

Synth::Synth(int sampleRate, std::uint32_t seed)
    : sampleRate_(std::clamp(sampleRate, 1000, 192000)), seed_(seed) {}

void Synth::addNote(const SynthNote& note) {
  // The negated tests refuse NaN too. renderNote relies on this, as it divides by the hold and by
  // the frequency.
  if (!(note.hold > 0) || !(note.frequency > 0) || !std::isfinite(note.start)) return;
  notes_.push_back(note);
}

SequenceResult Synth::addSequence(const Instrument& instrument, std::string_view notes,
                                  double bpm, double startSeconds, double gate, float velocity) {
  SequenceResult result;
  if (!(bpm > 0)) {
    result.error = "the tempo must be above 0 beats a minute";
    return result;
  }
  ParsedSequence parsed;
  if (!parseNoteSequence(notes, parsed, result.error)) return result;
  const double secondsPerBeat = 60.0 / bpm;
  // The lower limit keeps the hold above zero, or addNote would drop the notes. At 120 bpm a beat
  // is 0.5 s, so a one-beat note with gate 0.9 is held for 0.45 s.
  gate = std::clamp(gate, 0.01, 1.0);
  for (const SequenceNote& n : parsed.notes) {
    SynthNote note;
    note.start = startSeconds + n.beat * secondsPerBeat;
    note.hold = n.beats * secondsPerBeat * gate;
    note.frequency = n.frequency;
    note.endFrequency = n.endFrequency;
    note.instrument = instrument;
    note.velocity = velocity;
    addNote(note);
  }
  result.ok = true;
  // Counted from the beats, with rests and without the gate, so it can serve as startSeconds of a
  // sequence that follows on.
  result.endSeconds = startSeconds + parsed.beats * secondsPerBeat;
  return result;
}

double Synth::endSeconds() const {
  double end = 0;
  for (const SynthNote& n : notes_)
    end = std::max(end, n.start + n.hold + std::max<double>(n.instrument.envelope.release, 0));
  return end;
}

PcmClip Synth::render(std::string name, const RenderOptions& options) const {
  SynthRendering rendering(SynthScore{std::move(name), *this, options});
  return rendering.finish();
}

std::size_t SynthScore::sampleCount() const {
  return samplesFor(options.seconds > 0 ? options.seconds : synth.endSeconds(), synth.sampleRate());
}

double SynthScore::seconds() const {
  return static_cast<double>(sampleCount()) / synth.sampleRate();
}

// The length must come from score_, not from the moved-from `score`; this works because score_ is
// declared before mix_.
SynthRendering::SynthRendering(SynthScore score)
    : score_(std::move(score)), mix_(score_.sampleCount(), 0.0f) {}

bool SynthRendering::mixNotes(std::size_t notes) {
  const Synth& synth = score_.synth;
  const RenderOptions& options = score_.options;
  for (; notes > 0 && next_ < synth.notes_.size(); --notes, ++next_) {
    // Each note gets its own noise stream, so adding a note never changes the others.
    const std::uint32_t noteSeed =
        synth.seed_ * 2654435761u + static_cast<std::uint32_t>(next_) * 40503u + 1u;
    // Notes wrap only when a length was set; otherwise the clip already reaches the end of the
    // last release. The seed depends on the note's index, so the size of the steps does not alter
    // the sound.
    renderNote(synth.notes_[next_], synth.sampleRate_, noteSeed, mix_,
               options.loop && options.seconds > 0);
  }
  return mixed();
}

PcmClip SynthRendering::finish() {
  mixNotes(score_.synth.notes_.size());
  const RenderOptions& options = score_.options;
  PcmClip clip;
  clip.name = std::move(score_.name);
  clip.sampleRate = score_.synth.sampleRate_;
  clip.channels = 1;
  float peak = 0;
  for (float s : mix_) peak = std::max(peak, std::abs(s));
  float gain = 1.0f;
  // Normalising can raise or lower the mix: a peak of 2.0 with normalizePeak 0.5 gives a gain of
  // 0.25. A silent mix keeps gain 1, which avoids dividing by zero.
  if (options.normalizePeak > 0 && peak > 0)
    gain = std::min(options.normalizePeak, 1.0f) / peak;
  else if (peak > 1.0f)
    gain = 0.98f / peak;  // never clip: a too-loud mix is turned down as a whole
  clip.samples.resize(mix_.size());
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    const float v = std::clamp(mix_[i] * gain, -1.0f, 1.0f);
    clip.samples[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  // With the mix emptied and the name moved out, a second call would give a clip without samples.
  mix_ = {};
  return clip;
}

}  // namespace host
