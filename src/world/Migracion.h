#pragma once
// The migration event: while it runs, birds drop seeds of random crops on free plots, one at a
// fixed interval, for free (the farm controller's PlantarSemillaAutomatica plants and saves
// them, and counts each one for the planting mission). The crop is any of the catalogue,
// whatever the player's level.
//
// The component sits on the migration's event object, hidden while idle. Showing the object
// starts the migration (effect shown, flag set, the planting routine begun); at the end it hides
// its own object. Hiding the object from outside stops it at once, flag cleared.
//
// Plot and crop are drawn from a random stream of its own, seeded from the engine's seed (the
// programs' --seed), so other parts of the game drawing random numbers do not change them.
#include <functional>
#include <vector>

#include "host/core/ProcessState.h"
#include "host/core/Random.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/time/Routine.h"
#include "store/CellPos.h"

class TileMap_plant_controler;

class Migracion : public host::Component {
 public:
  /// True while a migration runs; false when the program starts, never saved.
  static inline bool migrando = false;

  /// The migration effect (birds), shown while it runs (layout; may be absent).
  host::ObjectRef migracionVisual;
  /// The farm whose free plots are planted (layout).
  host::Handle<TileMap_plant_controler> gestorParcelas;
  /// Length of the migration, in game seconds.
  float duracionEvento = 20;
  /// Time between two plantings, in game seconds.
  float intervaloPlantacion = 10;
  /// Told of every planting, with its plot (layout: a puff of feathers there; may stay empty).
  std::function<void(const CellPos&)> alPlantar;

 protected:
  void onCreate() override;
  void onShow() override;
  void onHide() override;

 private:
  host::Routine RutinaMigracion();
  void PlantarUna(int cultivos);
  void Terminar();

  host::Random azar_;
  std::vector<CellPos> libres_;

  static inline host::ProcessReset reset_{[] { migrando = false; }};
};
