#pragma once
// The level-up screen: "¡Has subido al nivel N!" and, when the level unlocks something, the
// first unlocked item's name and icon. Showing it opens a screen over the map (both screen
// flags set); its own controls close it.
#include <cstdint>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "progression/UnlockableItem.h"

namespace host {
class Label;
}

class LevelUpUI : public host::Component {
 public:
  /// The screen's root object (layout).
  host::ObjectRef panel;
  /// The text "¡Has subido al nivel {0}!" goes here (layout).
  host::Handle<host::Label> levelText;
  /// A container the screen does not use (layout).
  host::ObjectRef contentParent;
  /// Shows the unlocked item: holds a child text label and a child image (layout).
  host::ObjectRef itemunlock;

  /// Shows the screen for `newLevel`, sets IsUIOpen and BlockMovement, and shows the first of
  /// `items` in itemunlock's child label and child image (a picture on itemunlock itself is
  /// left alone; itemunlock is hidden when there is no item). Missing parts are skipped
  /// with a warning.
  void ShowLevelUp(std::int32_t newLevel, const std::vector<UnlockableItem>& items);
};
