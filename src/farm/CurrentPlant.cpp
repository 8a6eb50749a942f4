/*
 * Holds two separate toggles, one for the controller's planta and one for the tinted button.
 * Neither checks the other, so a press has to call both with matching arguments or the tint and
 * the planting mode drift apart.
 */
#include "farm/CurrentPlant.h"

#include "farm/TileMap_plant_controler.h"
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

}  // namespace

void CurrentPlant::CambiarValor(std::int32_t nuevoValor) {
  TileMap_plant_controler* granja = tileMap_Plant_Controler.get();
  if (!granja) {
    host::log::warning("CurrentPlant: falta el controlador de la granja.");
    return;
  }
  // With planta at 2, passing 2 gives 0 and passing 3 gives 3.
  granja->planta = granja->planta == nuevoValor ? 0 : nuevoValor;
}

void CurrentPlant::ActualizarEstadoVisual(host::Button* newButton) {
  if (newButton != CurrentButton.get()) {
    // With nothing selected this passes null, which Teñir ignores.
    Teñir(CurrentButton.get(), kBlanco);
    Teñir(newButton, kRojo);
    CurrentButton = host::Handle<host::Button>(newButton);
  } else {
    Teñir(newButton, kBlanco);
    CurrentButton.reset();
  }
}
