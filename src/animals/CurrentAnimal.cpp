/*
 * Handles two separate halves of a press on an animal button: CambiarValor sets the type to buy in
 * the pens controller, and ActualizarEstadoVisual moves the highlight. Neither calls the other, so
 * a press has to call both for choice and colour to agree.
 */
#include "animals/CurrentAnimal.h"

#include "animals/AnimalsControler.h"
#include "host/Log.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"

namespace {

constexpr host::Color kBlanco{255, 255, 255, 255};
constexpr host::Color kRojo{255, 0, 0, 255};

void Teñir(host::Button* boton, host::Color color) {
  if (!boton) return;
  host::ImageWidget* imagen = boton->target.get();
  if (!imagen) imagen = boton->getComponent<host::ImageWidget>();
  if (imagen) imagen->color = color;
}

void Pulsable(const host::Handle<host::Button>& boton, bool pulsable) {
  if (host::Button* b = boton.get()) b->setInteractable(pulsable);
}

}  // namespace

void CurrentAnimal::CambiarValor(std::int32_t nuevoValor) {
  AnimalsControler* corrales = tileMap_Animal.get();
  if (!corrales) {
    host::log::warning("CurrentAnimal: falta el controlador de los corrales.");
    return;
  }
  // Works as a toggle: from 0, pressing type 2 stores 2, pressing 3 then stores 3, and pressing 3
  // again returns to 0.
  if (nuevoValor != corrales->animal) {
    corrales->animal = nuevoValor;
    Pulsable(UnlockButton, true);
  } else {
    Pulsable(UnlockButton, false);
    corrales->animal = 0;
  }
}

void CurrentAnimal::ActualizarEstadoVisual(host::Button* newButton) {
  if (newButton != CurrentButton.get()) {
    // The old button is found through CurrentButton, so it must be repainted before the handle is
    // replaced.
    Teñir(CurrentButton.get(), kBlanco);
    Teñir(newButton, kRojo);
    CurrentButton = host::Handle<host::Button>(newButton);
  } else {
    Teñir(CurrentButton.get(), kBlanco);
    CurrentButton.reset();
  }
}

void CurrentAnimal::unselect() {
  if (host::Button* actual = CurrentButton.get()) {
    Teñir(actual, kBlanco);
    Pulsable(UnlockButton, false);
    CurrentButton.reset();
  }
}
