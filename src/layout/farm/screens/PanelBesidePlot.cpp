#include "layout/farm/screens/PanelBesidePlot.h"

#include "farm/Celdas.h"
#include "farm/TileMap_plant_controler.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectLayout.h"

namespace layout::farm {

void PanelBesidePlot::Place() {
  const TileMap_plant_controler* f = farm.get();
  const host::Tilemap* map = plotMap.get();
  host::RectLayout* panel = object().rectLayout();
  const host::Camera* camera = engine().mainCamera();
  const host::Canvas* canvas = object().screenCanvas();
  if (!f || !map || !panel || !camera || !canvas || canvas->scale() <= 0) return;
  const host::Vec2 screen = camera->worldToScreen(map->cellCenter(Celdas::AHost(f->celdaseleccionada)));
  // The canvas is laid out in its own units from its lower-left corner, y up.
  const float width = canvas->size().x;
  const float plotX = screen.x / canvas->scale();
  const float side = width / 2 - panel->size().x / 2 - margin;
  // Only sideways: a panel hung from the top (the pickers, below the HUD's counters) keeps its height.
  const host::Vec2 offset{plotX < width / 2 ? side : -side, panel->anchoredPosition().y};
  if (!(panel->anchoredPosition() == offset)) panel->setAnchoredPosition(offset);
}

}  // namespace layout::farm
