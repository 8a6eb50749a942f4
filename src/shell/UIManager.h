#pragma once
// The two screen flags that every map-input handler consults, and the screen manager that the
// screen layout's buttons and events use to set and clear them.
//
// Setting is immediate; clearing waits 0.1 game seconds, so the touch that pressed a screen's
// close button ends before the map listens again (at the farm's time scale of 60 the wait ends
// in the next frame). The waits stand still at time scale 0 (pause screen) and belong to the
// UIManager's object: they run only while it is shown, and hiding it drops the pending clears.
#include "host/core/CallbackList.h"
#include "host/core/ProcessState.h"
#include "host/scene/Component.h"
#include "host/time/Routine.h"

class UIManager : public host::Component {
 public:
  /// A screen is open over the map: taps on map objects are ignored and the HUD blocker shows.
  /// Process-wide, false at start, never saved.
  static inline bool IsUIOpen = false;
  /// The camera can be neither panned nor zoomed and taps on farm plots are ignored.
  /// Process-wide, false at start, never saved.
  static inline bool BlockMovement = false;

  /// Run by OpenUI after it set IsUIOpen (filled by the screen layout; may stay empty).
  host::CallbackList<> OnUIOpen;
  /// Run by CloseUI right after it started the delayed clear (may stay empty).
  host::CallbackList<> OnUIClose;

  /// Sets IsUIOpen at once, then runs OnUIOpen.
  void OpenUI();
  /// Starts a delayed clear of IsUIOpen (0.1 game seconds), then runs OnUIClose.
  void CloseUI();
  /// Sets BlockMovement at once.
  void LockMovUI();
  /// Starts a delayed clear of BlockMovement (0.1 game seconds).
  void UnlockMovUI();

  /// How long the delayed clears wait, in game seconds.
  static constexpr double kClearDelay = 0.1;

 private:
  static inline host::ProcessReset resetFlags_{[] { IsUIOpen = BlockMovement = false; }};

  // Each call starts its own clear; a later OpenUI or LockMovUI does not cancel it.
  host::Routine CloseUIDelayed();
  host::Routine UnlockMovUIDelayed();
};
