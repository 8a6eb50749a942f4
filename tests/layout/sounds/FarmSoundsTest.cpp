/*
 * Renders each farm effect, minigame effect and music loop from its recipe and checks the finished
 * samples: length, peak level, clipping, silence and, for music, the join between the end and the
 * start. The case tables pair an expected clip name with the function that builds the score, and
 * the parameterized tests call that function afresh, so the cases share no rendered clip. One
 * helper measures a whole clip or a slice of it. A last test looks at the full catalogue of
 * sounds, where names have to be unique.
 */
#include "layout/sounds/FarmSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "host/Log.h"
#include "layout/sounds/EventSounds.h"
#include "layout/sounds/FarmMusic.h"
#include "layout/sounds/MinigameSounds.h"

namespace {

using host::PcmClip;

struct Levels {
  double peak = 0;  ///< share of full scale
  int clipped = 0;  ///< samples at the very end of the range
};

// Scans the half-open range [from, to), with `to` cut to the clip's length, so the default covers
// the whole clip. An empty range gives a peak of 0 and no clipped samples.
Levels levels(const PcmClip& clip, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  Levels l;
  to = std::min(to, clip.samples.size());
  for (std::size_t i = from; i < to; ++i) {
    const int v = clip.samples[i];
    // The divisor is the largest positive sample, so 32767 gives exactly 1.0 and -32768 comes out
    // a hair above it.
    l.peak = std::max(l.peak, std::abs(v) / 32767.0);
    if (v >= 32767 || v <= -32768) ++l.clipped;
  }
  return l;
}

struct EffectCase {
  const char* name;
  host::SynthScore (*make)();
  double minSeconds, maxSeconds;
};

// GoogleTest finds this by overload when it describes a parameter; without it a failure would show
// the struct's raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class FarmEffect : public ::testing::TestWithParam<EffectCase> {};

// The capture is created before the render so that a message logged while mixing fails the test.
// The text streamed after an expectation is evaluated only when it fails, so front() is not called
// on an empty list.
TEST_P(FarmEffect, IsShortLoudEnoughAndNeverClips) {
  const EffectCase& c = GetParam();
  host::LogCapture capture;
  const PcmClip clip = c.make().render();
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
  EXPECT_EQ(clip.name, c.name);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_GE(clip.seconds(), c.minSeconds);
  EXPECT_LE(clip.seconds(), c.maxSeconds);
  const Levels l = levels(clip);
  // Effects are expected to peak at 0.8 of full scale, a sample value near 26214, give or take
  // 0.01.
  EXPECT_NEAR(l.peak, 0.8, 0.01);
  EXPECT_EQ(l.clipped, 0);
  // A quarter of the clip is enough to catch leading silence: a one-second effect must pass 0.05
  // within its first 0.25 s.
  EXPECT_GT(levels(clip, 0, clip.samples.size() / 4).peak, 0.05) << "starts at once, no lead-in";
  EXPECT_EQ(c.make().render().samples, clip.samples) << "the same recipe gives the same sound";
}

// The bounds are inclusive, so equal ones demand an exact length: lluvia must last 2.0 s, which is
// 88200 samples at 44100 per second.
INSTANTIATE_TEST_SUITE_P(All, FarmEffect,
                         ::testing::Values(EffectCase{"plantar", layout::sounds::plantar, 0.2, 0.5},
                                           EffectCase{"moneda_gana", layout::sounds::moneda_gana, 0.3, 0.6},
                                           EffectCase{"moneda_pierde", layout::sounds::moneda_pierde, 0.2, 0.5},
                                           EffectCase{"agua_gana", layout::sounds::agua_gana, 0.4, 0.8},
                                           EffectCase{"agua_pierde", layout::sounds::agua_pierde, 0.25, 0.6},
                                           EffectCase{"rechazo", layout::sounds::rechazo, 0.2, 0.5},
                                           EffectCase{"cosecha", layout::sounds::cosecha, 0.5, 0.9},
                                           EffectCase{"subir_nivel", layout::sounds::subir_nivel, 1.8, 2.6},
                                           EffectCase{"pozo", layout::sounds::pozo, 0.6, 1.1},
                                           EffectCase{"parcela_lista", layout::sounds::parcela_lista, 0.7, 1.2},
                                           EffectCase{"click", layout::sounds::click, 0.02, 0.1},
                                           EffectCase{"pide_agua", layout::sounds::pide_agua, 0.35, 0.7},
                                           EffectCase{"lluvia", layout::sounds::lluvia, 2.0, 2.0},
                                           EffectCase{"sequia", layout::sounds::sequia, 1.2, 2.0},
                                           EffectCase{"migracion", layout::sounds::migracion, 0.8, 1.4},
                                           EffectCase{"mision_cumplida", layout::sounds::mision_cumplida, 0.6, 1.1},
                                           EffectCase{"racha", layout::sounds::racha, 0.7, 1.4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the same test body under a second prefix, which keeps the minigame cases apart in the test
// names.
INSTANTIATE_TEST_SUITE_P(
    Minigames, FarmEffect,
    ::testing::Values(EffectCase{"pesca_acierto", layout::sounds::pesca_acierto, 0.1, 0.4},
                      EffectCase{"pesca_fallo", layout::sounds::pesca_fallo, 0.15, 0.45},
                      EffectCase{"victoria", layout::sounds::victoria, 0.9, 1.8},
                      EffectCase{"derrota", layout::sounds::derrota, 0.8, 1.8},
                      EffectCase{"oro_sube", layout::sounds::oro_sube, 1.2, 1.8},
                      EffectCase{"tnt_sube", layout::sounds::tnt_sube, 1.2, 1.8},
                      EffectCase{"oro", layout::sounds::oro, 0.3, 0.7},
                      EffectCase{"explosion", layout::sounds::explosion, 0.5, 1.2}),
    [](const auto& info) { return std::string(info.param.name); });

struct MusicCase {
  const char* name;
  host::SynthScore (*make)();
  double seconds;  ///< bars x 4 beats at the loop's tempo
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class FarmMusicLoop : public ::testing::TestWithParam<MusicCase> {};

// Length is compared within one sample because a loop need not fall on a whole one: 16 bars at 132
// beats a minute are 1282909.09 samples. The silence check walks full seconds only, so the last
// 0.09 s of that loop is not measured.
TEST_P(FarmMusicLoop, IsAWholeNumberOfBarsAndPlaysThroughout) {
  const MusicCase& c = GetParam();
  host::LogCapture capture;
  const PcmClip clip = c.make().render();
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
  EXPECT_EQ(clip.name, c.name);
  EXPECT_NEAR(clip.seconds(), c.seconds, 1.0 / 44100);
  EXPECT_GE(clip.seconds(), 20.0);
  EXPECT_LE(clip.seconds(), 40.0);
  const Levels l = levels(clip);
  EXPECT_NEAR(l.peak, 0.6, 0.01);
  EXPECT_EQ(l.clipped, 0);
  // No silent stretch anywhere: every second holds sound.
  for (std::size_t from = 0; from + 44100 <= clip.samples.size(); from += 44100)
    EXPECT_GT(levels(clip, from, from + 44100).peak, 0.05) << "silent near " << from / 44100 << " s";
}

TEST_P(FarmMusicLoop, LoopsWithoutAClick) {
  // The notes that ring past the end are folded back onto the start, so the jump from the last
  // sample to the first is no bigger than the jumps inside the music.
  const PcmClip clip = GetParam().make().render();
  ASSERT_GT(clip.samples.size(), 2u);
  // Samples are widened to int before subtracting, so even a jump from -32768 to 32767 is held
  // without overflow.
  int largestStep = 0;
  for (std::size_t i = 1; i < clip.samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
  EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep);
}

INSTANTIATE_TEST_SUITE_P(All, FarmMusicLoop,
                         ::testing::Values(MusicCase{"musica_1", layout::sounds::musica_1, 32.0},
                                           MusicCase{"musica_2", layout::sounds::musica_2, 28.8},
                                           MusicCase{"musica_3", layout::sounds::musica_3, 16 * 4 * 60.0 / 132}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FarmSounds, AllSoundsHaveDistinctNames) {
  const std::vector<host::SynthScore> all = layout::sounds::allSounds();
  // The 3 stands for the music loops, which belong to neither effect list; a fourth loop has to
  // change it.
  EXPECT_EQ(all.size(), layout::sounds::effects().size() + layout::sounds::minigameEffects().size() + 3);
  std::set<std::string> names;
  // insert() reports false for a name already in the set, so the second sound of a duplicated pair
  // is the one named in the failure.
  for (const host::SynthScore& score : all) EXPECT_TRUE(names.insert(score.name).second) << score.name;
  EXPECT_EQ(names.count("musica_3"), 1u);
}

}  // namespace
