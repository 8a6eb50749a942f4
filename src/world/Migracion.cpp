/*
 * Runs a timed event that plants a random crop in a random empty plot, once at the start and again
 * after each interval. Showing the object starts the routine, which hides the object when its time
 * is up. Free plots are gathered anew each round, so plots filled meanwhile drop out.
 */
#include "world/Migracion.h"

#include "farm/TileMap_plant_controler.h"
#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "host/time/Wait.h"
#include "store/SaveScope.h"

namespace {
constexpr std::uint64_t kSal = 0x6d69677261636961ull;

void Mostrar(const host::ObjectRef& visual, bool mostrar) {
  if (host::GameObject* v = visual.get()) v->setActive(mostrar);
}
}  // namespace

// The same engine seed repeats the same draws, while the constant keeps them apart from a
// generator seeded with the plain value.
void Migracion::onCreate() { azar_.seed(engine().random().currentSeed() ^ kSal); }

void Migracion::onShow() {
  Mostrar(migracionVisual, true);
  migrando = true;
  startRoutine(RutinaMigracion());
}

void Migracion::onHide() {
  Mostrar(migracionVisual, false);
  migrando = false;
}

host::Routine Migracion::RutinaMigracion() {
  double elapsed = 0;
  const TileMap_plant_controler* granja = gestorParcelas.get();
  if (!granja) host::log::warning("Migracion: falta el controlador de la granja (gestorParcelas).");
  const int cultivos = granja ? static_cast<int>(granja->cultivos.size()) : 0;  // taken once, at the start
  while (elapsed < duracionEvento) {
    PlantarUna(cultivos);
    const double antes = engine().time().clock();
    co_await host::waitSeconds(intervaloPlantacion);
    // A positive interval counts at its nominal length; otherwise the measured time is added,
    // since the sum would never reach duracionEvento.
    elapsed += intervaloPlantacion > 0 ? intervaloPlantacion : engine().time().clock() - antes;
  }
  Terminar();
}

void Migracion::PlantarUna(int cultivos) {
  TileMap_plant_controler* granja = gestorParcelas.get();
  if (!granja) return;
  libres_.clear();
  for (const Parcela& parcela : granja->GetParcelasSinSemilla()) libres_.push_back(parcela.GetPosicion());
  if (libres_.empty() || cultivos <= 0) return;
  // Relies on range excluding its upper end: 3 free plots give index 0 to 2, and 5 crops give ids
  // 1 to 5.
  const CellPos celda = libres_[static_cast<std::size_t>(azar_.range(0, static_cast<int>(libres_.size())))];
  const int idSemilla = azar_.range(1, cultivos + 1);
  {
    store::SaveScope siembra;  // the plot and the planting mission, together
    granja->PlantarSemillaAutomatica(celda, idSemilla);
  }
  if (alPlantar) alPlantar(celda);
}

void Migracion::Terminar() {
  Mostrar(migracionVisual, false);
  migrando = false;
  object().setActive(false);
}
