#include "world/Lluvia.h"

#include <vector>

#include "farm/TileMap_plant_controler.h"
#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "host/time/Wait.h"
#include "store/SaveScope.h"

namespace {
void Mostrar(const host::ObjectRef& visual, bool mostrar) {
  if (host::GameObject* v = visual.get()) v->setActive(mostrar);
}
}  // namespace

void Lluvia::onShow() {
  Mostrar(lluviaVisual, true);
  lloviendo = true;
  startRoutine(RutinaLluviaEvento());
}

void Lluvia::onHide() {
  Mostrar(lluviaVisual, false);
  lloviendo = false;
}

host::Routine Lluvia::RutinaLluviaEvento() {
  double elapsed = 0;
  while (elapsed < duracionEvento) {
    RegarTodo();
    const double antes = engine().time().clock();
    co_await host::waitSeconds(intervaloRiego);
    // An interval of 0 or less (a layout slip) waters once a frame and still ends on time.
    elapsed += intervaloRiego > 0 ? intervaloRiego : engine().time().clock() - antes;
  }
  Terminar();
}

void Lluvia::RegarTodo() {
  TileMap_plant_controler* granja = gestorParcelas.get();
  if (!granja) {
    host::log::warning("Lluvia: falta el controlador de la granja (gestorParcelas).");
    return;
  }
  store::SaveScope riego;  // one shower, one commit, however many plots it waters
  for (const Parcela& parcela : granja->GetParcelasConSemilla()) granja->RegarCultivo(parcela.GetPosicion());
}

void Lluvia::Terminar() {
  Mostrar(lluviaVisual, false);
  lloviendo = false;
  object().setActive(false);
}
