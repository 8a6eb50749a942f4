#pragma once
// The seed picker's selection: which crop is preselected (the farm controller's planting mode)
// and which button is tinted red. Every crop button is bound to both operations, with its crop
// id and with itself, so the two stay in step.
#include <cstdint>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Button;
}
class TileMap_plant_controler;

class CurrentPlant : public host::Component {
 public:
  /// The farm controller (layout).
  host::Handle<TileMap_plant_controler> tileMap_Plant_Controler;
  /// The button now selected, or none.
  host::Handle<host::Button> CurrentButton;

  /// Toggles planting mode: `planta` becomes 0 when it already is `nuevoValor`, else
  /// `nuevoValor`.
  void CambiarValor(std::int32_t nuevoValor);
  /// Toggles the red tint: a new button turns red (the former one white); the selected one
  /// pressed again turns white and nothing stays selected.
  void ActualizarEstadoVisual(host::Button* newButton);
};
