/*
 * Toggles the chosen crop number in the farm controller and, separately, the red tint of its
 * button.
 */
#include "farm/CurrentPlant.h"

#include "farm/TileMap_plant_controler.h"
#include "host/Log.h"
#include "host/ui/Button.h"
#include "host/ui/ButtonTint.h"

namespace {

constexpr host::Color kBlanco{255, 255, 255, 255};
constexpr host::Color kRojo{255, 0, 0, 255};

}  // namespace

void CurrentPlant::CambiarValor(std::int32_t nuevoValor) {
  TileMap_plant_controler* granja = tileMap_Plant_Controler.get();
  if (!granja) {
    host::log::warning("CurrentPlant: falta el controlador de la granja.");
    return;
  }
  // With `planta` at 2, a 2 gives 0 and a 5 gives 5.
  granja->planta = granja->planta == nuevoValor ? 0 : nuevoValor;
}

void CurrentPlant::ActualizarEstadoVisual(host::Button* newButton) {
  if (newButton != CurrentButton.get()) {
    // Whitened before CurrentButton is overwritten, because that handle is the only record here of
    // which button is red.
    host::tintButton(CurrentButton.get(), kBlanco);
    host::tintButton(newButton, kRojo);
    CurrentButton = host::Handle<host::Button>(newButton);
  } else {
    host::tintButton(newButton, kBlanco);
    CurrentButton.reset();
  }
}
