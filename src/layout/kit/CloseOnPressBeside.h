#pragma once
// Closes a banner when the player presses beside it, without taking that press: it hears every
// press as it goes down (before anything else sees it) and the press goes on to the farm or the
// HUD under it as if the banner were not there. A banner just shown stays for `readableFor` real
// seconds whatever is pressed beside it, so a tap already on its way to the farm (the harvest
// after a level-up) never hides it unread. It sits on the banner itself: its rectangle is the
// banner's, and presses on the banner are not beside it.
#include <functional>

#include "host/ui/Widget.h"

namespace layout::farm {

class CloseOnPressBeside : public host::Widget {
 public:
  /// Hides the banner (the screen's own close control's work).
  std::function<void()> close;
  /// Real seconds the banner stays, once shown, before a press beside it closes it.
  double readableFor = 2.0;

  bool hearsEveryPress() const override { return true; }
  void pressWentDown(const host::UiPointer& p) override;

  /// Starts the reading time again (the banner shows something new).
  void Restart();

 protected:
  void onShow() override;

 private:
  double shownAt_ = 0;
};

}  // namespace layout::farm
