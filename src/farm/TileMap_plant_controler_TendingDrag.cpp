// The farm controller's tending drag: a finger that goes down on a crop and moves tends every
// plot it passes, each once, with the action a tap on it would take (but no "not yet" for a
// crop that does not ask for water). See the header for the whole rule.
#include <algorithm>
#include <cmath>

#include "farm/Cultivo.h"
#include "farm/TileMap_plant_controler.h"
#include "host/engine/Engine.h"
#include "host/input/Input.h"

namespace {

// Screen pixels between two points the drag looks at, so that a fast finger skips no plot (a
// plot is about 96 x 48 pixels at the closest zoom on a 720-pixel screen, and 20 x 10 at the
// farthest).
constexpr float kSampleStep = 4.0f;

}  // namespace

void TileMap_plant_controler::FollowTendingDrag(const host::Touch& touch) {
  const bool same = drag_.active && drag_.touchId == touch.id && drag_.startedAt == touch.startRealTime;
  if (touch.phase == host::TouchPhase::Began) {
    drag_ = TendingDrag{};
    const std::optional<CellPos> cell = CeldaVista(touch.position);
    const ParcelaMap::Entrada* e = cell ? parcelas.entrada(*cell) : nullptr;
    if (!e || e->parcela.Libre || e->semillaDañada || !e->parcela.GetSemillaPlantada()) return;
    drag_.active = true;
    drag_.touchId = touch.id;
    drag_.startedAt = touch.startRealTime;
    drag_.startCell = *cell;
    drag_.last = touch.position;
    engine().input().markClaimed(touch.id);  // the camera leaves it
    return;
  }
  if (!same) return;
  if (!drag_.tending) {
    const float scale = static_cast<float>(engine().input().screenHeight()) / 720.0f;
    const host::Vec2 moved = touch.position - touch.startPosition;
    if (std::hypot(moved.x, moved.y) <= dragThreshold * scale) {
      if (!touch.down()) drag_.active = false;  // lifted before it moved: a tap
      return;
    }
    drag_.tending = true;
    engine().input().markDragged(touch.id);  // no tap on the plot it ends over
    Tend(drag_.startCell);
    drag_.last = touch.startPosition;
  }
  TendAlong(drag_.last, touch.position);
  drag_.last = touch.position;
  if (!touch.down()) drag_.active = false;
}

void TileMap_plant_controler::TendAlong(host::Vec2 from, host::Vec2 to) {
  const host::Vec2 d = to - from;
  const float length = std::hypot(d.x, d.y);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    if (const std::optional<CellPos> cell = CeldaVista(from + d * t)) Tend(*cell);
  }
}

void TileMap_plant_controler::Tend(const CellPos& cell) {
  if (!ParcelaMap::EnRejilla(cell)) return;
  const std::size_t index = ParcelaMap::Indice(cell);
  if (drag_.tended.test(index)) return;
  drag_.tended.set(index);
  ParcelaMap::Entrada* e = parcelas.entrada(cell);
  if (!e || e->parcela.Libre) return;
  Semilla semilla;
  if (!LeerSemilla(*e, semilla)) return;
  const Cultivo& cultivo = *CultivoDe(semilla.ID);
  if (semilla.Marchito) {
    RegistrarAccion(cell, semilla);
    LimpiarMarchito(*e);
  } else if (semilla.Fase >= cultivo.numFases) {
    RegistrarAccion(cell, semilla);
    Cosechar(*e, semilla);
  } else if (semilla.TiempoPasado >= cultivo.tiempoDeEspera && !drag_.outOfWater) {
    RegistrarAccion(cell, semilla);
    RegarCultivo(cell);
    // Refused (no water, or a player record that cannot be read): the crop did not grow. The
    // counter has shaken once; the rest of the drag waters nothing more.
    const std::optional<Semilla> despues = e->parcela.GetSemillaPlantada();
    if (despues && despues->Fase == semilla.Fase) drag_.outOfWater = true;
  }
}
