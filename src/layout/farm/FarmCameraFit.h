#pragma once
// Keeps the whole farm in view whatever the window's shape: the camera shows at least
// `halfHeight` world units above and below its centre, and more when the window is narrower
// than 16:9 (a 4:3 tablet, a window made narrow), so that `width` world units always fit across.
// Until the player's own pan and zoom arrive, this is the farm's camera.
#include "host/scene/Component.h"

namespace layout::farm {

class FarmCameraFit : public host::Component {
 public:
  FarmCameraFit(float halfHeight, float width) : halfHeight(halfHeight), width(width) {}

  /// The half-height shown on a 16:9 screen or a wider one, in world units.
  float halfHeight;
  /// The width that must always fit, in world units.
  float width;

  /// Sets the camera on this object to fit the screen it has now.
  void Fit();

 protected:
  void onStart() override { Fit(); }
  void onFrame(const host::FrameStep&) override { Fit(); }
};

}  // namespace layout::farm
