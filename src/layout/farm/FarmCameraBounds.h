#pragma once
// The farm camera's pan and zoom bounds, worked out from the window's shape so that the farm
// stays in view at every zoom, on a 16:9 screen and on a narrower or wider one:
//  - farthest zoom: the half-height that shows the whole land across (at least `halfHeight`,
//    more on a window narrower than 16:9), which is also the view the game opens with;
//  - closest zoom: `closestHalfHeight`;
//  - pan: the camera's centre may go as far as shows the land's edge at the closest zoom, and
//    no farther, so at every zoom some of the farm is under the centre of the screen.
// When the window changes shape the bounds follow, and a camera that was zoomed all the way
// out stays so (the whole farm in view); one left outside the new bounds is brought back.
#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
}

class ControladorCamara;

namespace layout::farm {

/// The land the camera keeps in view, in world units (the grid with its meadow).
struct WorldBox {
  float left, right, bottom, top;
};

class FarmCameraBounds : public host::Component {
 public:
  FarmCameraBounds(float halfHeight, float closestHalfHeight, WorldBox land)
      : halfHeight(halfHeight), closestHalfHeight(closestHalfHeight), land(land) {}

  float halfHeight;
  float closestHalfHeight;
  WorldBox land;
  host::Handle<ControladorCamara> controller;

  /// Sets the controller's bounds for a screen of `aspect` (width over height).
  void Fit(float aspect);

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep&) override;

 private:
  float aspect_ = 0;
};

/// Gives the farm camera on `cameraObject` the player's pan and zoom (ControladorCamara) with
/// the farm's bounds; the camera starts at the whole-farm view.
ControladorCamara& addFarmCameraControls(host::GameObject& cameraObject);

}  // namespace layout::farm
