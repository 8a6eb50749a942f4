#pragma once
// One animal button of the pen panel: pressable from the animal's unlock level on, and then
// showing the animal's picture (until then it keeps the layout's locked picture). A press is
// expected to call CurrentAnimal::CambiarValor(animalType) and ActualizarEstadoVisual(button).
#include <cstdint>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Button;
class ImageWidget;
}  // namespace host
class AnimalsControler;

class BotonAnimal : public host::Component {
 public:
  /// The animal type of this button, 1-based as in the catalogue.
  std::int32_t animalType = 1;
  /// The button itself, and its image (taken from the button at every refresh).
  host::Handle<host::Button> button;
  host::Handle<host::ImageWidget> imageBoton;
  /// The pens controller whose catalogue gives the unlock level and the picture.
  host::Handle<::AnimalsControler> AnimalsControler;

  /// Refreshes the button for a player of level `nivelJugador`.
  void ActualizarEstado(std::int32_t nivelJugador);
};
