/*
 * Holds one choice as two separate toggles: CambiarValor switches the number in the pens
 * controller together with the buy button, and ActualizarEstadoVisual switches the red tint.
 * Neither calls the other, so a press has to run both for number and highlight to agree.
 */
#include "animals/CurrentAnimal.h"

#include "animals/AnimalsControler.h"
#include "host/Log.h"
#include "host/ui/Button.h"
#include "host/ui/ButtonTint.h"

namespace {

constexpr host::Color kBlanco{255, 255, 255, 255};
constexpr host::Color kRojo{255, 0, 0, 255};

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
  // With `animal` at 2, a 3 replaces it directly and a second 3 brings it to 0.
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
    host::tintButton(CurrentButton.get(), kBlanco);
    host::tintButton(newButton, kRojo);
    CurrentButton = host::Handle<host::Button>(newButton);
  } else {
    host::tintButton(CurrentButton.get(), kBlanco);
    CurrentButton.reset();
  }
}

void CurrentAnimal::unselect() {
  // Without a live highlighted button nothing changes, the buy button included.
  if (host::Button* actual = CurrentButton.get()) {
    host::tintButton(actual, kBlanco);
    Pulsable(UnlockButton, false);
    CurrentButton.reset();
  }
}
