// The newcomer at a person's pace, for a few minutes of play: it follows the guide to its first
// harvest, farms, and plays a fishing round and a mine level through their own taps; and for
// an hour, what it does once the farm has grown. The targets of the report are not held here:
// the content's tuning decides them.
#include <gtest/gtest.h>

#include "BalanceSession.h"
#include "support/TempDir.h"

namespace {

// Long enough for the first-steps guide, a few crops and both minigames (ready from the start).
constexpr double kMinutes = 4;

TEST(NewcomerRun, FollowsTheGuidePlantsHarvestsAndPlaysBothMinigames) {
  testing_support::TempDir folder;
  const balance::SessionResult r =
      balance::playSession({balance::Style::Newcomer, kMinutes, 1, folder.path() / "newcomer", GRANJA_ASSET_DIR});
  ASSERT_FALSE(r.samples.empty());
  EXPECT_GE(r.samples.back().minute, kMinutes - 1.0 / 60);
  EXPECT_GT(r.newcomer.guideTaps, 0) << "the glove was never followed";
  EXPECT_GE(r.firstHarvestMinute, 0) << "no harvest";
  const balance::FarmLedger::Crops* crops = r.cropsBy(kMinutes);
  ASSERT_NE(crops, nullptr);
  EXPECT_GT(crops->planted, 8) << "planted only the first batch";
  EXPECT_GT(crops->harvested, 0);
  EXPECT_GE(r.newcomer.fishingRounds, 1);
  EXPECT_GT(r.newcomer.fishTapped, 0) << "a round went by without a tap";
  EXPECT_GE(r.newcomer.mineLevels, 1);
  EXPECT_GT(r.newcomer.mineShots, 0);
  // A person's pace: far fewer taps than a player who taps every plot at once.
  EXPECT_LT(r.newcomer.taps, static_cast<int>(kMinutes * 60 / 0.3));
  EXPECT_GT(r.end.level, 1);
}

// An hour, long enough for the land won at fishing to leave more free plots than it dares to
// plant: the boat and the mine are still gone back to as soon as they are ready, the well is
// upgraded from the shop, and chickens are raised. One game for all of it (about four seconds
// of CPU).
TEST(NewcomerRun, InAnHourGoesBackToEachMinigameWhenReadyUpgradesTheWellAndRaisesChickens) {
  constexpr double kHour = 60;
  testing_support::TempDir folder;
  const balance::SessionResult r =
      balance::playSession({balance::Style::Newcomer, kHour, 1, folder.path() / "newcomer", GRANJA_ASSET_DIR});
  // Ready under its eyes no longer than a sign takes to be noticed and a few taps before it.
  constexpr double kReadyInView = 30;
  EXPECT_LE(r.newcomer.boatReadyLongest, kReadyInView) << r.newcomer.fishingRounds << " fishing rounds";
  EXPECT_LE(r.newcomer.mineReadyLongest, kReadyInView) << r.newcomer.mineLevels << " mine levels";
  EXPECT_GT(r.landWon, 2) << "too little land won for the free plots to outnumber its crops";
  EXPECT_GE(r.tally.wellUpgrades, 1);
  EXPECT_GE(r.wellLevel, 1) << "the player record holds no upgrade";
  EXPECT_GT(r.tally.animalsBought, 0);
  EXPECT_GT(r.tally.feedings, 0);
  EXPECT_GT(r.tally.releases, 0);
}

}  // namespace
