// The warning of a crop about to wither: its water sign pulses in the last seconds of grace (a
// change of size, not of colour) and keeps a minimum size on screen however far the camera is
// zoomed out; the farm tells each plot's own sign how long its crop has left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "farm/AvisoMarchitar.h"
#include "farm/FarmSceneTest.h"
#include "support/CaseNames.h"

namespace game_test {
namespace {

constexpr float kPeriod = AvisoMarchitar::kPeriodoPulso;
constexpr float kTop = 1 + AvisoMarchitar::kAmplitudPulso;

struct PulseCase {
  const char* name;
  float secondsLeft;  // game seconds until the crop withers
  float clock;        // real seconds into the warning
  float scale;
};

void PrintTo(const PulseCase& c, std::ostream* os) { *os << c.name; }

class WitherPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(WitherPulse, GrowsAndShrinksOnlyInTheLastSeconds) {
  const PulseCase& c = GetParam();
  EXPECT_NEAR(AvisoMarchitar::Pulso(c.secondsLeft, c.clock), c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Pulse, WitherPulse,
    ::testing::Values(PulseCase{"beforeTheWarningStillAtRest", AvisoMarchitar::kSegundosAviso + 1, kPeriod / 2, 1},
                      PulseCase{"farFromWitheringAtRest", 900, kPeriod / 2, 1},
                      PulseCase{"unknownTimeAtRest", std::numeric_limits<float>::quiet_NaN(), kPeriod / 2, 1},
                      PulseCase{"warningStartsAtItsOwnSize", AvisoMarchitar::kSegundosAviso, 0, 1},
                      PulseCase{"quarterPulseHalfwayUp", 200, kPeriod / 4, 1 + AvisoMarchitar::kAmplitudPulso / 2},
                      PulseCase{"halfPulseAtItsLargest", 200, kPeriod / 2, kTop},
                      PulseCase{"fullPulseBackToItsSize", 200, kPeriod, 1},
                      PulseCase{"lastInstantStillPulsing", 0.5f, 3.5f * kPeriod, kTop},
                      PulseCase{"brokenClockAtRest", 100, std::numeric_limits<float>::infinity(), 1}),
    testing_support::ByPrint());

// Sampled over the whole warning: never smaller than the sign, never beyond the swell, and it
// really moves (a pulse, not a sign that only changes its look).
TEST(WitherPulseRange, StaysBetweenItsSizeAndTheSwellAndMovesEveryPulse) {
  float low = 10, high = 0;
  for (int i = 0; i <= 600; ++i) {
    const float clock = static_cast<float>(i) / 60.0f;
    const float s = AvisoMarchitar::Pulso(AvisoMarchitar::kSegundosAviso - static_cast<float>(i) * 0.6f, clock);
    ASSERT_GE(s, 1.0f) << clock;
    ASSERT_LE(s, kTop + 1e-5f) << clock;
    low = std::min(low, s);
    high = std::max(high, s);
  }
  EXPECT_NEAR(low, 1.0f, 1e-3f);
  EXPECT_NEAR(high, kTop, 1e-3f);
}

struct MinimumCase {
  const char* name;
  float pixelsPerUnit;
  float screenHeight;
  float scale;
};

void PrintTo(const MinimumCase& c, std::ostream* os) { *os << c.name; }

class WitherMinimumSize : public ::testing::TestWithParam<MinimumCase> {};

// The farm's camera shows 7.5 units above and below its centre at its farthest on 16:9 (48
// pixels a unit at 720 high) and 3 at its closest.
TEST_P(WitherMinimumSize, GrowsOnlyWhereTheSignWouldBeSmallerThanItsMinimum) {
  const MinimumCase& c = GetParam();
  EXPECT_NEAR(AvisoMarchitar::EscalaMinima(c.pixelsPerUnit, c.screenHeight, 1), c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Zoom, WitherMinimumSize,
    ::testing::Values(MinimumCase{"closestZoomKeepsItsSize", 120, 720, 1},
                      MinimumCase{"farthestZoomAt720TallGrowsToATwelfth", 48, 720, 60.0f / 48.0f},
                      MinimumCase{"farthestZoomAt1080TallGrowsToATwelfth", 72, 1080, 90.0f / 72.0f},
                      MinimumCase{"smallPhoneKeepsThirtyTwoPixels", 24, 360, 32.0f / 24.0f},
                      MinimumCase{"portraitZoomedOutGrowsMore", 20, 1280, 1280.0f / 12 / 20},
                      MinimumCase{"noCameraSizeLeftAlone", 0, 720, 1}),
    testing_support::ByPrint());

// Through the farm: a thirsty wheat (60 s a phase, 1000 s of grace) tells its own water sign
// when it enters the warning, and the sign then pulses; another thirsty crop, further from
// withering, rests. Every frame of the test platform is one game second and 1/60 real second.
class FarmWitherWarning : public FarmSceneTest {
 protected:
  void SetUp() override {
    FarmSceneTest::SetUp();
    buildFarm();
    farm_->señalagua = host::Template("SeñalAgua", [](host::GameObject& root) {
      root.addChild("Pulso").addComponent<AvisoMarchitar>();
    });
  }
  static Semilla thirstyWheat(float secondsLeft) {
    Semilla s(1, "Default");
    s.TiempoPasado = 60 + 1000 - secondsLeft;
    return s;
  }
  AvisoMarchitar* warningOf(const CellPos& cell) { return farm_->parcelas.slot(ParcelaMap::Indice(cell)).aviso.get(); }
};

TEST_F(FarmWitherWarning, TheLastSecondsPulseTheCropsOwnSignOnly) {
  const CellPos soon{0, 0, 0}, later{1, 0, 0}, fertilized{2, 0, 0};
  storePlot(plantedPlot(soon, thirstyWheat(AvisoMarchitar::kSegundosAviso + 20)));
  storePlot(plantedPlot(later, thirstyWheat(900)));
  // On a plot growing twice as fast 800 multiplied seconds are 400 game seconds.
  Parcela fast = plantedPlot(fertilized, thirstyWheat(800));
  fast.Fertilizar(2, 2.0f, 1.0e6f);
  storePlot(fast);
  frames(1);
  for (const CellPos& c : {soon, later, fertilized}) {
    ASSERT_NE(warningOf(c), nullptr) << c.x;
    EXPECT_FALSE(warningOf(c)->Avisando()) << c.x;
  }

  frames(25);  // the first one is 355 game seconds from withering; the fertilized one 375
  EXPECT_TRUE(warningOf(soon)->Avisando());
  EXPECT_FALSE(warningOf(fertilized)->Avisando());
  EXPECT_FALSE(warningOf(later)->Avisando());
  float low = 100, high = 0;
  for (int i = 0; i < 60; ++i) {  // one real second: more than a pulse
    frames(1);
    low = std::min(low, warningOf(soon)->EscalaActual());
    high = std::max(high, warningOf(soon)->EscalaActual());
    EXPECT_EQ(warningOf(later)->EscalaActual(), 1.0f);
  }
  EXPECT_GE(low, 1.0f);
  EXPECT_NEAR(high / low, kTop, 0.02f) << "the sign swells and comes back by the pulse's measure";
  EXPECT_TRUE(warningOf(fertilized)->Avisando()) << "a fertilized crop warns by its own faster clock";
}

TEST_F(FarmWitherWarning, WateringOrWitheringTakesTheWarningAway) {
  const CellPos cell{0, 0, 0};
  storePlot(plantedPlot(cell, thirstyWheat(30)));
  frames(2);
  ASSERT_TRUE(warningOf(cell) && warningOf(cell)->Avisando());
  frames(30);
  frames(1);  // the destroyed water sign is gone at the end of its frame
  EXPECT_TRUE(liveSeed(cell)->Marchito);
  EXPECT_EQ(warningOf(cell), nullptr);
}

}  // namespace
}  // namespace game_test
