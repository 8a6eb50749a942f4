#pragma once
// What the HUD's counters and the weather banner say, read as a player reads them: the coins,
// the water, the level and the experience, and what a watering costs now (nothing in the
// rain, double in a drought).
#include "BalanceGame.h"

namespace balance {

/// The counters as the HUD shows them.
struct Counters {
  int coins = 0;
  int water = 0;
  int level = 1;
  int experience = 0;  ///< towards the next level
  int experienceNeeded = 100;
};

Counters readCounters(const BalanceGame& game);
/// Water a watering takes now, from the weather banner and the rain.
int wateringCostNow(const BalanceGame& game);

}  // namespace balance
