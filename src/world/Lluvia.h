#pragma once
// The rain event: while it runs, every planted crop is watered at a fixed interval, for free.
// The watering itself (the farm controller's RegarCultivo) leaves withered crops and crops that
// do not need water yet alone, so the rain moves on only the crops that wait for water.
//
// Its flag is read by the farm: while `lloviendo` is set, watering a crop takes no water and
// the well yields double.
//
// The component sits on the rain's event object, hidden while idle. Showing the object starts
// the rain (effect shown, flag set, the watering routine begun); at the end the rain hides its
// own object. Hiding the object from outside stops it at once, flag cleared.
#include "host/core/ProcessState.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/time/Routine.h"

class TileMap_plant_controler;

class Lluvia : public host::Component {
 public:
  /// True while a rain runs; false when the program starts, never saved.
  static inline bool lloviendo = false;

  /// The rain effect, shown while it rains (layout; may be absent).
  host::ObjectRef lluviaVisual;
  /// The farm whose plots are watered (layout).
  host::Handle<TileMap_plant_controler> gestorParcelas;
  /// Length of the rain, in game seconds.
  float duracionEvento = 20;
  /// Time between two waterings, in game seconds.
  float intervaloRiego = 5;

 protected:
  void onShow() override;
  void onHide() override;

 private:
  host::Routine RutinaLluviaEvento();
  void RegarTodo();
  void Terminar();

  static inline host::ProcessReset reset_{[] { lloviendo = false; }};
};
