#pragma once
// The blocker laid over the HUD: its image is drawn, and takes touches, exactly while a screen
// is open (UIManager::IsUIOpen). The object itself stays shown.
#include "host/scene/Component.h"

namespace host {
class ImageWidget;
}

class BloquearHUD : public host::Component {
 public:
  /// The image on this component's own object, taken when it first becomes active.
  host::ImageWidget* panelsito = nullptr;

 protected:
  void onStart() override;
  /// Each frame: enables the image while IsUIOpen is true, disables it otherwise.
  void onFrame(const host::FrameStep& step) override;
};
