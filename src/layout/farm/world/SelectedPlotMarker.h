#pragma once
// Outlines the plot the farm's panels are about: while the plant-or-fertilize panel or one of
// the pickers is shown, the selection picture on this object stands on the farm controller's
// chosen plot (celdaseleccionada), so the player sees which plot the choice goes to (the
// panels keep out of its way, PanelBesidePlot).
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class SpriteRenderer;
class Tilemap;
}  // namespace host
class TileMap_plant_controler;

namespace layout::farm {

class SelectedPlotMarker : public host::Component {
 public:
  host::Handle<TileMap_plant_controler> farm;
  host::Handle<host::Tilemap> plotMap;

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  host::SpriteRenderer* picture_ = nullptr;
};

}  // namespace layout::farm
