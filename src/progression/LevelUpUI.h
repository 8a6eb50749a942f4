#pragma once
// The level-up screen: "¡Has subido al nivel N!" and, when the level unlocks something, the
// first unlocked item's name and icon. Showing it opens a screen over the map (both screen
// flags set); its own controls close it. Laid out as a banner beside the farm (`coversMap`
// false), it sets no flag: the farm goes on under it and no tap is lost to it.
#include <cstdint>
#include <vector>

#include "host/core/CallbackList.h"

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
  /// True when the screen covers the map and sets both screen flags while shown (layout); a
  /// banner that leaves the farm in play sets it to false.
  bool coversMap = true;
  /// Raised at the end of every ShowLevelUp, with the new level (also when the screen was shown
  /// already: a second level-up is a new banner to read).
  host::CallbackList<std::int32_t> OnShown;

  /// Shows the screen for `newLevel`, sets IsUIOpen and BlockMovement (when it covers the
  /// map), and shows the first of
  /// `items` in itemunlock's child label and child image (a picture on itemunlock itself is
  /// left alone; itemunlock is hidden when there is no item). Missing parts are skipped
  /// with a warning.
  void ShowLevelUp(std::int32_t newLevel, const std::vector<UnlockableItem>& items);

 private:
  void MostrarDesbloqueo(const std::vector<UnlockableItem>& items);
};
