/*
 * Applies the player's level to one button and its picture. The image is looked up again through
 * the button on each call: first its target, then an image component beside it.
 */
#include "farm/BotonSemilla.h"

#include "host/Log.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"

void BotonSemilla::ActualizarEstado(std::int32_t nivelJugador) {
  if (host::Button* b = button.get()) {
    host::ImageWidget* imagen = b->target.get();
    if (!imagen) imagen = b->getComponent<host::ImageWidget>();
    imagenBoton = host::Handle<host::ImageWidget>(imagen);
  }
  host::Button* b = button.get();
  host::ImageWidget* imagen = imagenBoton.get();
  if (!b || !imagen) {
    host::log::error("El botón o la imagen del botón no están asignados correctamente.");
    return;
  }
  // With nivelRequerido 3, level 2 disables the button and level 3 enables it.
  const bool disponible = nivelJugador >= nivelRequerido;
  b->setInteractable(disponible);
  if (disponible) imagen->sprite = imagenSemilla;
}
