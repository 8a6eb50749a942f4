#pragma once
// One item announced on the level-up screen (content). What a level really unlocks is decided
// by each feature's own level test; this only feeds the screen.
#include <string>

#include "host/render/Sprite.h"

struct UnlockableItem {
  /// The item's name as the screen shows it.
  std::string itemName;
  /// The item's picture (may be empty).
  host::SpritePtr icon;
};
