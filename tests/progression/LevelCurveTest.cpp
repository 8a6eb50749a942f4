// The level curve in single precision: the telling values every player has seen.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "progression/LevelCurve.h"

namespace {

// Checks the experience curve as pure arithmetic, with no scene or store. Each row holds two
// thresholds for one level, since computing from the level and climbing there step by step round
// differently. The first rounds up once, the second at every level-up, so from level 3 on they
// drift apart. The remaining tests fix the float factor, the result on overflow and the way a gain
// is split between level and remainder.
struct CurveRow {
  std::int32_t level;
  std::int32_t atCreation;   // the threshold a level system computes from the level
  std::int32_t byLevelUps;   // the threshold reached by level-ups since level 1
};

void PrintTo(const CurveRow& c, std::ostream* os) { *os << c.level; }

class LevelCurveTest : public ::testing::TestWithParam<CurveRow> {};

TEST_P(LevelCurveTest, BothRulesGiveTheKnownThresholds) {
  const CurveRow& row = GetParam();
  EXPECT_EQ(LevelCurve::ThresholdAtLevel(row.level), row.atCreation);

  // Climbs from level 1, each time with exactly the threshold as experience and a gain of 0, so
  // nothing is carried over. For level 3 the climb gives 121 x 1.2 = 145.2, rounded up to 146,
  // while the direct rule gives 144.
  std::int32_t level = 1, experience = 0, threshold = LevelCurve::ThresholdAtLevel(1);
  while (level < row.level) {
    experience = threshold;  // exactly enough for one level
    ASSERT_TRUE(LevelCurve::AddExperience(level, experience, threshold, 0));
    ASSERT_EQ(experience, 0);
  }
  EXPECT_EQ(threshold, row.byLevelUps);
}

INSTANTIATE_TEST_SUITE_P(Tabla, LevelCurveTest,
                         ::testing::Values(CurveRow{1, 100, 100}, CurveRow{2, 121, 121}, CurveRow{3, 144, 146},
                                           CurveRow{4, 173, 176}, CurveRow{5, 208, 212}, CurveRow{6, 249, 255},
                                           CurveRow{10, 516, 531}, CurveRow{20, 3195, 3302}),
                         [](const auto& info) { return "nivel" + std::to_string(info.param.level); });

TEST(LevelCurve, TheFactorIsTheFloatOnePointTwo) {
  // The long literal is the exact value of the float nearest to 1.2. A double factor would differ,
  // and with it the thresholds.
  EXPECT_EQ(LevelCurve::kFactor, 1.2000000476837158203125f);
  // 100 x 1.2 in floats lies just above 120: level 2 needs 121.
  EXPECT_GT(100.0f * LevelCurve::kFactor, 120.0f);
  EXPECT_EQ(LevelCurve::NextThreshold(100), 121);
}

// Infinity, NaN and values beyond the range all give the same result, so a caller must expect a
// negative threshold at high levels. Converting such floats directly to an integer would be
// undefined in C++.
TEST(LevelCurve, AnOverflowingThresholdBecomesTheSmallestInt32) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(LevelCurve::CeilingToInt32(std::numeric_limits<float>::infinity()), kMin);
  EXPECT_EQ(LevelCurve::CeilingToInt32(std::nanf("")), kMin);
  EXPECT_EQ(LevelCurve::CeilingToInt32(3.0e9f), kMin);
  EXPECT_EQ(LevelCurve::CeilingToInt32(2147483520.0f), 2147483520);  // the largest float below 2^31
  EXPECT_EQ(LevelCurve::CeilingToInt32(-0.5f), 0);
  EXPECT_EQ(LevelCurve::ThresholdAtLevel(1000), kMin);  // 1.2^999 is infinite in floats
  // 1.2^99 is about 6.9e7, so the threshold would be near 6.9e9, against an int32 maximum of about
  // 2.1e9.
  EXPECT_EQ(LevelCurve::ThresholdAtLevel(100), kMin);   // finite, but beyond an int32
}

TEST(LevelCurve, OneCallRaisesOneLevelAtMostAndKeepsTheExcess) {
  std::int32_t level = 1, experience = 0, threshold = 100;
  // 250 - 100 leaves 150, which is already above the new threshold of 121. The second level still
  // needs another call, here with a gain of 0: 150 - 121 = 29.
  EXPECT_TRUE(LevelCurve::AddExperience(level, experience, threshold, 250));
  EXPECT_EQ(level, 2);
  EXPECT_EQ(experience, 150);
  EXPECT_EQ(threshold, 121);
  EXPECT_TRUE(LevelCurve::AddExperience(level, experience, threshold, 0));
  EXPECT_EQ(level, 3);
  EXPECT_EQ(experience, 29);
  EXPECT_EQ(threshold, 146);
  EXPECT_FALSE(LevelCurve::AddExperience(level, experience, threshold, 0));
}

TEST(LevelCurve, HugeGainsStayWithinTheInt32Range) {
  std::int32_t level = 1, experience = std::numeric_limits<std::int32_t>::max() - 5, threshold = 100;
  EXPECT_TRUE(LevelCurve::AddExperience(level, experience, threshold, 100));
  // The sum would pass the maximum by 95, so it is held at the maximum first and the threshold of
  // 100 is taken off afterwards.
  EXPECT_EQ(experience, std::numeric_limits<std::int32_t>::max() - 100);
}

}  // namespace
