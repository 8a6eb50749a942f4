#pragma once
// The pen panel's choice: the animal type for the next purchase (the pens controller's field
// `animal`, which UnlockTiles spends) and the red highlight of its button. Nothing here is saved.
#include <cstdint>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Button;
}
class AnimalsControler;

class CurrentAnimal : public host::Component {
 public:
  /// The pens controller.
  host::Handle<AnimalsControler> tileMap_Animal;
  /// The panel's buy button: pressable while a type is chosen.
  host::Handle<host::Button> UnlockButton;
  /// The highlighted animal button, or none.
  host::Handle<host::Button> CurrentButton;

  /// Chooses `nuevoValor` (the buy button becomes pressable), or un-chooses it when it is
  /// already chosen (`animal` 0, the buy button not pressable).
  void CambiarValor(std::int32_t nuevoValor);
  /// Moves the red highlight to `newButton`; the highlighted button pressed again goes back to
  /// the plain tint and nothing stays highlighted.
  void ActualizarEstadoVisual(host::Button* newButton);
  /// Removes the highlight and disables the buy button; the chosen type stays.
  void unselect();
};
