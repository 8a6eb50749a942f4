#pragma once
// The shop menu's buttons: each one closes the menu (the layout's bindings then open the
// chosen section). None of them touches the screen flags.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class UI_Tienda : public host::Component {
 public:
  /// The shop menu's root object (layout).
  host::ObjectRef Tienda;

  /// Logs "Cultivos" and hides the menu.
  void cultivosPresionado();
  /// Logs "Mejoras" and hides the menu.
  void mejorasPresionado();
  /// Hides the menu.
  void onTienda();

 private:
  void CerrarTienda();
};
