#include "layout/farm/StoredGroundPainter.h"

#include <exception>

#include "farm/Celdas.h"
#include "farm/ParcelaMap.h"
#include "host/Log.h"
#include "host/tilemap/Tilemap.h"
#include "store/ParcelaRepository.h"

namespace layout::farm {

void StoredGroundPainter::onStart() { PaintStoredGround(); }

void StoredGroundPainter::PaintStoredGround() {
  host::Tilemap* map = tilemap.get();
  if (!map) {
    host::log::error("StoredGroundPainter: falta el mapa de parcelas.");
    return;
  }
  for (const Parcela& p : ParcelaRepository::Instance().GetAllParcelas()) {
    CellPos cell;
    try {
      cell = p.GetPosicion();
    } catch (const std::exception&) {
      continue;  // a key that names no cell is no plot of this farm (the farm controller says so)
    }
    if (!ParcelaMap::EnRejilla(cell)) continue;
    const host::Tile& ground = p.Desbloqueado ? greenTile : p.Construyendo ? buildTile : greyTile;
    const host::Cell at = Celdas::AHost(cell);
    // Locked meadow (the edge no block covers) keeps its grass: only the store's unlocked and
    // building plots, and locked plots shown as farmland, change.
    if (!p.Desbloqueado && !p.Construyendo && map->tile(at) != greenTile) continue;
    if (ground && map->tile(at) != ground) map->setTile(at, ground);
  }
}

void StoredGroundPainter::UnlockTile(const CellPos& pos) {
  host::Tilemap* map = tilemap.get();
  if (!map) {
    host::log::error("StoredGroundPainter: falta el mapa de parcelas.");
    return;
  }
  map->setTile(Celdas::AHost(pos), greenTile);
}

}  // namespace layout::farm
