#pragma once
// One seeded game of one balance player on the real farm, for a length of real time: what its
// counters showed each real second, when each level came, the longest stretch in which there
// was nothing useful to do, and what the farm ledger saw (crops planted and withered, waits
// for water), the tokens and land won, and whether something worth buying was within reach.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BalancePlayer.h"
#include "FarmLedger.h"
#include "SpendingOptions.h"

namespace balance {

struct SessionOptions {
  Style style = Style::Careful;
  double minutes = 60;  ///< real minutes of play
  std::uint64_t seed = 1;
  std::filesystem::path dataFolder;  ///< scratch: emptied first
  std::filesystem::path assets;
  bool soundOn = true;  ///< the newcomer's phone plays the farm's sounds (false: muted)
  bool drawn = false;   ///< see GameSetup
  host::sdl::HeadlessPlatform::FrameObserver* frameObserver = nullptr;  ///< see GameSetup
};

/// The counters at one moment.
struct Sample {
  double minute = 0;
  int coins = 0;
  int water = 0;
  int experience = 0;  ///< earned since the start (all levels)
  int level = 1;
  double idleSeconds = 0;  ///< length of the current stretch with nothing useful to do
};

/// The farm's means when a level was reached (the profit table works them out per level).
struct MeansAtLevel {
  int level = 1;
  double minute = 0;  ///< when it was reached; 0 for level 1
  int plots = 8;
  int wellLevel = 0;
};

/// Crops planted and withered up to a minute (the ledger's figures).
struct CropsBy {
  double minute = 0;
  FarmLedger::Crops crops;
};

/// The newcomer's own figures.
struct NewcomerFigures {
  int taps = 0, looksAway = 0, guideTaps = 0;
  int fishingRounds = 0, fishingWins = 0, fishTapped = 0;
  int mineLevels = 0, mineCoins = 0, mineShots = 0;
  double boatReadyLongest = 0, mineReadyLongest = 0;  ///< seconds an entry stood ready in view
  int drags = 0, chimeReturns = 0;                    ///< tending drags; looks away cut short by a call for water
  bool soundOn = true;
};

struct SessionResult {
  Style style = Style::Careful;
  double minutes = 0;
  std::vector<Sample> samples;       ///< one a real second
  std::vector<MeansAtLevel> levels;  ///< level 1 first, then each level reached, in order
  double longestIdleSeconds = 0;
  double longestIdleStartsAt = 0;  ///< real minutes
  double idleSecondsTotal = 0;
  Counters end;
  int plots = 0;
  int wellLevel = 0;
  BalancePlayer::Tally tally;  ///< the careful and casual players'
  NewcomerFigures newcomer;    ///< the newcomer's

  std::vector<CropsBy> crops;  ///< at 10, 30, 60 minutes and the end
  double firstHarvestMinute = -1;
  double firstPlantingMinute = -1;
  FarmLedger::WaterWait longestWaterWait;        ///< of the whole game
  FarmLedger::WaterWait longestWaterWaitAfter3;  ///< begun from minute 3 on
  int tokensWon = 0;
  int landWon = 0;                ///< blocks bought
  std::vector<bool> goalInReach;  ///< per 10 minutes: a goal was affordable or bought in it
  std::vector<Offer> offersAtEnd;
  double machineSeconds = 0;  ///< CPU time the game took

  /// Real minutes until `level`, or a negative number when it was not reached.
  double minutesToLevel(int level) const;
  /// The level at a minute.
  int levelAt(double minute) const;
  /// The ledger's figures up to a minute (the nearest kept one at or after it).
  const FarmLedger::Crops* cropsBy(double minute) const;
};

/// Plays one game. Throws std::runtime_error when the game cannot start.
SessionResult playSession(const SessionOptions& options);

}  // namespace balance
