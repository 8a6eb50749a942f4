// The newcomer at a person's pace, for a few minutes of play: it follows the guide to its first
// harvest, farms, and plays a fishing round and a mine level through their own taps; for an
// hour, what it does once the farm has grown; and whether a crop's call brings it back from
// looking away, on a phone with its sound on and on a muted one. The targets of the report are not held here:
// the content's tuning decides them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BalanceSession.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

// Long enough for the first-steps guide, a few crops, both minigames (ready from the start) and
// the second level (which comes later than the first crops: the newcomer plants no more while
// the farm warns that the water runs out).
constexpr double kMinutes = 6;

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
// upgraded from the shop, chickens are raised, and crops side by side are tended with one
// drag. One game for all of it (about four seconds of CPU).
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
  EXPECT_GT(r.newcomer.drags, 0) << "never tended crops side by side with one drag";
}

// Looking away, it hears a crop's call for water only on a phone whose sound is on: there some
// looks away are cut short by the call; on a muted phone none is.
struct SoundCase {
  std::string name;
  bool soundOn;
  friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

class NewcomerHearing : public ::testing::TestWithParam<SoundCase> {};

TEST_P(NewcomerHearing, ComesBackAtACallForWaterOnlyWhenTheSoundIsOn) {
  // Half an hour: several looks away while crops grow.
  constexpr double kHalfHour = 30;
  testing_support::TempDir folder;
  balance::SessionOptions options{balance::Style::Newcomer, kHalfHour, 1, folder.path() / "newcomer", GRANJA_ASSET_DIR};
  options.soundOn = GetParam().soundOn;
  const balance::SessionResult r = balance::playSession(options);
  ASSERT_GT(r.newcomer.looksAway, 1);
  if (GetParam().soundOn)
    EXPECT_GT(r.newcomer.chimeReturns, 0) << "no call for water ever brought it back";
  else
    EXPECT_EQ(r.newcomer.chimeReturns, 0) << "a muted phone called it back";
}

INSTANTIATE_TEST_SUITE_P(Phones, NewcomerHearing,
                         ::testing::Values(SoundCase{"SoundOn", true}, SoundCase{"Muted", false}),
                         testing_support::ByName{});

}  // namespace
