/*
 * Brings one shop button in line with the player's level and the catalogue. It finds the button's
 * image, looks up the animal through the pens controller, then sets whether the button can be
 * pressed and, once unlocked, its picture.
 */
#include "animals/BotonAnimal.h"

#include <string>

#include "animals/AnimalsControler.h"
#include "host/Log.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"

void BotonAnimal::ActualizarEstado(std::int32_t nivelJugador) {
  if (host::Button* b = button.get()) {
    host::ImageWidget* imagen = b->target.get();
    // The button's target image comes first; an image on the button's own object is the fallback.
    if (!imagen) imagen = b->getComponent<host::ImageWidget>();
    imageBoton = host::Handle<host::ImageWidget>(imagen);
  }
  host::Button* b = button.get();
  host::ImageWidget* imagen = imageBoton.get();
  if (!b || !imagen) {
    host::log::error("El botón o la imagen del botón no están asignados correctamente.");
    return;
  }
  // The leading :: is needed because the member of the same name hides the class here.
  const ::AnimalsControler* pens = AnimalsControler.get();
  const AnimalInfo* info = pens ? pens->InfoDe(animalType) : nullptr;
  if (!info) {
    // A button for an animal the catalogue does not have could only sell nothing.
    host::log::error("BotonAnimal: el animal " + std::to_string(animalType) + " no está en el catálogo.");
    b->setInteractable(false);
    return;
  }
  // The unlock level itself counts: for an animal of level 5, a player at 5 can press the button
  // and one at 4 cannot.
  const bool disponible = nivelJugador >= info->nivelDesbloqueo;
  b->setInteractable(disponible);
  if (disponible) imagen->sprite = info->animalSprite;
}
