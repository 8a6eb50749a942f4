#pragma once
// The land-unlocking controller, as far as the farm controller needs it: when the construction
// countdown of a plot ends, the farm controller calls UnlockTile with the plot's cell (the
// land-unlocking controller then turns its ground green and removes the countdown label).
//
// The land-unlocking work fills this class in (its blocks, taps, panel and EmpezarUnlock);
// UnlockTile keeps this signature, so the farm controller needs no change. Until then a
// layout or a test provides UnlockTile by deriving from it.
#include "host/scene/Component.h"
#include "store/CellPos.h"

class TilemapGroupCreator : public host::Component {
 public:
  /// Called by the farm controller's countdown, once per plot whose construction has ended
  /// (its record is already unlocked and saved).
  virtual void UnlockTile(const CellPos& pos) = 0;
};
