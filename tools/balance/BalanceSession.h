#pragma once
// One seeded game of one balance player on the real farm, for a length of real time: what its
// counters showed each real second, when each level came, and the longest stretch in which
// there was nothing useful to do.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BalancePlayer.h"

namespace balance {

struct SessionOptions {
  Style style = Style::Careful;
  double minutes = 60;  ///< real minutes of play
  std::uint64_t seed = 1;
  std::filesystem::path dataFolder;  ///< scratch: emptied first
  std::filesystem::path assets;
  bool drawn = false;                                                   ///< see GameSetup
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
  BalancePlayer::Tally tally;

  /// Real minutes until `level`, or a negative number when it was not reached.
  double minutesToLevel(int level) const;
};

/// Plays one game. Throws std::runtime_error when the game cannot start.
SessionResult playSession(const SessionOptions& options);

}  // namespace balance
