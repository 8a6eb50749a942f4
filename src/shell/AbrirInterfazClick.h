#pragma once
// The entry of a minigame on the farm map: a map object with a 2D area. A touch that begins on
// it (while no screen is open) hides the farm's root object and shows the minigame's.
// The minigame's cooldown disables this component while it runs.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class AbrirInterfazClick : public host::Component {
 public:
  /// The minigame's root object, shown on entry (layout).
  host::ObjectRef Minijuego;
  /// The farm game's root object, hidden on entry (layout).
  host::ObjectRef juego;

  /// Logs the press, sets both screen flags, shows Minijuego and hides juego.
  void OnButtonClick();

 protected:
  /// Each frame: looks for a first touch that began this frame on this object's area.
  void onFrame(const host::FrameStep& step) override;
};
