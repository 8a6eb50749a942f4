/*
 * Checks the farm controller's three choosing panels each frame, and while one is shown puts this
 * object on the selected cell with its sprite enabled. Otherwise the sprite is disabled. Only the
 * sprite is switched, not the object, so the checking goes on.
 */
#include "layout/farm/world/SelectedPlotMarker.h"

#include "farm/Celdas.h"
#include "farm/TileMap_plant_controler.h"
#include "host/Log.h"
#include "host/render/SpriteRenderer.h"
#include "host/tilemap/Tilemap.h"

namespace layout::farm {
namespace {
// An empty ref counts as not shown.
bool shown(const host::ObjectRef& o) { return o && o->activeInHierarchy(); }
}  // namespace

void SelectedPlotMarker::onStart() {
  picture_ = getComponent<host::SpriteRenderer>();
  if (!picture_) host::log::warning("SelectedPlotMarker: '" + object().path() + "' no tiene dibujo.");
  if (picture_) picture_->setEnabled(false);
}

void SelectedPlotMarker::onFrame(const host::FrameStep&) {
  const TileMap_plant_controler* f = farm.get();
  const host::Tilemap* map = plotMap.get();
  if (!picture_ || !f || !map) return;
  const bool choosing =
      shown(f->UIPlantarOFertilizar) || shown(f->seleccionadorsemilla) || shown(f->seleccionadorfertilizante);
  if (choosing) {
    const host::Vec3 at = map->cellCenter(Celdas::AHost(f->celdaseleccionada));
    // Written only when it differs, so an unchanged choice moves nothing.
    if (!(object().position() == at)) object().setPosition(at);
  }
  if (picture_->enabled() != choosing) picture_->setEnabled(choosing);
}

}  // namespace layout::farm
