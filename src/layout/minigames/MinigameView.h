#pragma once
// While a minigame is shown it has the screen to itself: the camera looks at the minigame's own
// place in the world (at the zoom the farm's pictures are drawn one to one), with its own
// background colour, the farm's HUD is out of the way, and the components that steer the farm
// camera stand still. Everything is put back as it was when the minigame is hidden.
#include <vector>

#include "host/core/Vec.h"
#include "host/render/Color.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Camera;
}

namespace layout::minigames {

class MinigameView : public host::Component {
 public:
  /// The camera to take over.
  host::Handle<host::Camera> camera;
  /// Where the camera looks, its half-height and its background while the minigame is shown.
  host::Vec3 lookAt{0, 0, 0};
  float halfHeight = 7.5f;
  host::Color background{40, 44, 52, 255};
  /// Hidden while the minigame is shown (the farm's HUD).
  std::vector<host::ObjectRef> hiddenWhileShown;
  /// Disabled while the minigame is shown (the farm camera's fit and controller).
  std::vector<host::Handle<host::Component>> pausedWhileShown;

 protected:
  void onShow() override;
  void onHide() override;

 private:
  struct Saved {
    host::Vec3 position;
    float halfHeight = 0;
    host::Color background;
  };
  bool saved_ = false;
  Saved before_;
  std::vector<host::ObjectRef> hidden_;
  std::vector<host::Handle<host::Component>> paused_;
};

}  // namespace layout::minigames
