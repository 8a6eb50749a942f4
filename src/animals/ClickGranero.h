#pragma once
// The barn on the farm map: a touch that goes down on it (an object tagged "Granero" that
// carries an area and a tile layer) while no screen is open opens the barn's inventory panel
// and sets both screen flags. The panel's own close control clears them.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Camera;
}

class ClickGranero : public host::Component {
 public:
  /// The camera that shows the farm map (the engine's main camera when unset).
  host::Handle<host::Camera> mainCamera;
  /// The barn's inventory panel.
  host::ObjectRef inventario;

  static constexpr const char* kTag = "Granero";

 protected:
  void onFrame(const host::FrameStep& step) override;
};
