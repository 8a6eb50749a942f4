#pragma once
// One crop button of the seed picker: usable from the level the crop requires, and showing the
// crop's picture from then on (until then it keeps the layout's locked picture).
#include <cstdint>

#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Button;
class ImageWidget;
}  // namespace host

class BotonSemilla : public host::Component {
 public:
  /// The player level from which the crop can be chosen (layout).
  std::int32_t nivelRequerido = 1;
  /// The crop's button (layout).
  host::Handle<host::Button> button;
  /// The button's image, taken from `button` at every refresh.
  host::Handle<host::ImageWidget> imagenBoton;
  /// The crop's picture, shown once the crop is available (layout).
  host::SpritePtr imagenSemilla;

  /// Refreshes the button for `nivelJugador`: pressable exactly from nivelRequerido on, and
  /// then showing imagenSemilla (a button that switched keeps the crop's picture).
  void ActualizarEstado(std::int32_t nivelJugador);
};
