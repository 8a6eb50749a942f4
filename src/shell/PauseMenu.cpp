/*
 * Freezes game time between onShow and onHide, carrying the earlier scale across in one field.
 */
#include "shell/PauseMenu.h"

#include "host/Log.h"
#include "host/time/Time.h"
#include "shell/ButtonActivator.h"

void PauseMenu::onShow() {
  // Read before setScale(0) below; saved after it, the scale would be 0 and onHide would leave the
  // game frozen.
  previousTimeScale = host::Time::scale();
  if (ButtonActivator* activator = buttonActivator.get())
    activator->Actualizar();
  else
    host::log::warning("PauseMenu: falta el ButtonActivator de la pantalla de pausa.");
  host::Time::setScale(0);
}

void PauseMenu::onHide() { host::Time::setScale(previousTimeScale); }
