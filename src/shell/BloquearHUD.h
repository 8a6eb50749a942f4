#pragma once
// The blocker laid over the HUD: its image is drawn, and takes touches, exactly while a screen
// is open (UIManager::IsUIOpen). The object itself stays shown.
//
// Whether it takes a touch is asked when the touch goes down, not from the last frame's image:
// a panel closed by that same press (a tap beside it) has cleared the flag, and the press goes
// on to the HUD or the farm under the blocker.
#include "host/ui/Widget.h"

namespace host {
class ImageWidget;
}

class BloquearHUD : public host::Widget {
 public:
  /// The image on this component's own object, taken when it first becomes active.
  host::ImageWidget* panelsito = nullptr;

  /// True while IsUIOpen is, at the moment of asking.
  bool takesTouches() const override;

 protected:
  void onStart() override;
  /// Each frame: enables the image while IsUIOpen is true, disables it otherwise.
  void onFrame(const host::FrameStep& step) override;
};
