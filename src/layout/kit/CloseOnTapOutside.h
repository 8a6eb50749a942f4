#pragma once
// Closes a screen when the player taps beside everything it shows. It sits on the screen's
// backdrop (a shade, or an invisible layer over the farm) and is itself a touch target that
// draws nothing, so the backdrop takes the touches that land on no panel or control of the
// screen. A tap counts when the finger goes down and comes up on the bare backdrop: presses on
// the screen's panels, their texts and its buttons never close it. `close` is the screen's own
// close control's work, so a tap outside leaves the game exactly as that control would.
#include <functional>

#include "host/ui/Widget.h"

namespace layout::farm {

class CloseOnTapOutside : public host::Widget {
 public:
  /// What the screen's own close control does.
  std::function<void()> close;

  CloseOnTapOutside() { raycastTarget = true; }

  bool handlesPointer() const override { return true; }
  void pointerDown(const host::UiPointer& p) override;
  void pointerUp(const host::UiPointer& p, bool inside) override;

  /// True when the topmost touch target under the screen point is this backdrop itself.
  bool OnBackdrop(host::Vec2 screen);

 private:
  bool downOnBackdrop_ = false;
};

}  // namespace layout::farm
