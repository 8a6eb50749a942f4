#pragma once
// Keeps a farm panel out of the way of the plot it is about: when the panel shows (and while it
// is shown) it moves to the half of the screen the farm controller's chosen plot
// (celdaseleccionada) is not in, so the plot and its outline stay in sight. The panel is laid
// out centred across its canvas; only its anchored position's x changes (its height stays).
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Tilemap;
}
class TileMap_plant_controler;

namespace layout::farm {

class PanelBesidePlot : public host::Component {
 public:
  host::Handle<TileMap_plant_controler> farm;
  host::Handle<host::Tilemap> plotMap;
  /// Canvas units kept between the panel and the screen's edge.
  float margin = 16;

  /// Moves the panel beside the chosen plot now.
  void Place();

 protected:
  void onShow() override { Place(); }
  void onFrame(const host::FrameStep&) override { Place(); }
};

}  // namespace layout::farm
