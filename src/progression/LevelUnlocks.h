#pragma once
// The items a level announces on the level-up screen (content, one entry per level that
// unlocks something).
#include <cstdint>
#include <vector>

#include "progression/UnlockableItem.h"

struct LevelUnlocks {
  /// The level the entry belongs to.
  std::int32_t level = 0;
  /// Its items; the screen shows only the first.
  std::vector<UnlockableItem> unlockables;
};
