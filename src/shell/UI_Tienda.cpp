/*
 * Button handlers that all end in CerrarTienda, which hides the menu object or logs a warning when
 * the reference is empty.
 */
#include "shell/UI_Tienda.h"

#include "host/Log.h"

void UI_Tienda::cultivosPresionado() {
  host::log::info("Cultivos");
  CerrarTienda();
}

void UI_Tienda::mejorasPresionado() {
  host::log::info("Mejoras");
  CerrarTienda();
}

void UI_Tienda::onTienda() { CerrarTienda(); }

void UI_Tienda::CerrarTienda() {
  if (host::GameObject* tienda = Tienda.get())
    tienda->setActive(false);
  else
    host::log::warning("UI_Tienda: falta el objeto Tienda.");
}
