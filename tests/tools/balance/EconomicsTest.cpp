// The profit model the balance players choose by: a crop withers when a player's looks leave it
// thirsty longer than the game's 1000 game seconds, and the farm earns what its plots or its
// well allow, whichever is less.
#include "Economics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/CaseNames.h"

namespace {

using layout::farm::CropContent;

CropContent cropWithPhase(float gameSeconds) {
  return {1, "Prueba", "zanahoria", "semilla_zanahoria", "BotonZanahoria", 4, gameSeconds, 10, 40, 1};
}

struct WitherCase {
  std::string name;
  float phaseGameSeconds;
  double cadenceSeconds;
  bool withers;
  friend void PrintTo(const WitherCase& c, std::ostream* os) { *os << c.name; }
};

class CropCycle : public ::testing::TestWithParam<WitherCase> {};

TEST_P(CropCycle, WithersOnlyWhenTheNextLookComesTooLate) {
  const WitherCase& c = GetParam();
  const balance::Cycle cycle = balance::cropCycle(cropWithPhase(c.phaseGameSeconds), c.cadenceSeconds);
  EXPECT_EQ(cycle.withers, c.withers);
  if (c.withers) {
    EXPECT_EQ(cycle.coins, balance::kClearingCoins - 10);
    EXPECT_EQ(cycle.experience, 0);
  } else {
    EXPECT_EQ(cycle.coins, 30);
    EXPECT_EQ(cycle.water, 15);
    EXPECT_EQ(cycle.experience, 10);
    // Three phases at least, and no more than a look's wait on each.
    EXPECT_GE(cycle.seconds, 3 * c.phaseGameSeconds / 60);
    EXPECT_LE(cycle.seconds, 3 * (c.phaseGameSeconds / 60 + c.cadenceSeconds) + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cadences, CropCycle,
                         ::testing::Values(WitherCase{"careful_10s_phase", 600, 1.0 / 6, false},
                                           WitherCase{"careful_40s_phase", 2400, 1.0 / 6, false},
                                           // The casual player's look comes 20 s after the one that watered: a
                                           // 20-second phase asks just after it and waits a whole look.
                                           WitherCase{"casual_20s_phase", 1200, 20, true},
                                           WitherCase{"casual_40s_phase", 2400, 20, true},
                                           WitherCase{"casual_18s_phase", 1080, 20, false},
                                           WitherCase{"casual_25s_phase", 1500, 20, false},
                                           WitherCase{"casual_10s_phase", 600, 20, false}),
                         testing_support::ByName{});

TEST(FarmProfit, IsBoundByThePlotsOrByTheWellWhicheverIsLess) {
  const CropContent crop = cropWithPhase(600);  // 30 coins of profit, 15 water, about 30 s
  const balance::FarmMeans few{2, 0, 1.0 / 6};
  const balance::FarmMeans many{40, 0, 1.0 / 6};
  const balance::Cycle cycle = balance::cropCycle(crop, few.cadenceSeconds);
  EXPECT_NEAR(balance::cropProfitPerMinute(crop, few), 2 * 30 * 60 / cycle.seconds, 1e-9);
  // Forty plots want far more water than the well gives: the well sets the pace.
  const double waterBound = balance::wellWaterPerMinute(many) / 15 * 30;
  EXPECT_NEAR(balance::cropProfitPerMinute(crop, many), waterBound, 1e-9);
  balance::FarmMeans upgraded = many;
  upgraded.wellLevel = 3;
  EXPECT_NEAR(balance::cropProfitPerMinute(crop, upgraded), 12 * waterBound, 1e-6);
}

}  // namespace
