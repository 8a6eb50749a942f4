/*
 * Drives a coin from its own animator's events: one event sets a trigger on that animator, the
 * other destroys the object. The listener id ties registration to removal, with zero meaning not
 * registered.
 */
#include "progression/MonedaController.h"

#include "host/Log.h"
#include "host/animation/Animator.h"
#include "host/scene/Scene.h"

void MonedaController::onStart() {
  host::Animator* own = TomarAnimator();
  // The zero check keeps a second start from adding a second listener, which would handle each
  // event twice.
  if (own && eventListener_ == 0) {
    eventListener_ = own->onEvent.add([this](const std::string& event) {
      if (event == "IniciarAnimacion")
        IniciarAnimacion();
      else if (event == "DesaparecerMoneda")
        DesaparecerMoneda();
    });
  }
}

void MonedaController::onDestroy() {
  if (host::Animator* own = animator.get(); own && eventListener_ != 0) own->onEvent.remove(eventListener_);
  eventListener_ = 0;
}

host::Animator* MonedaController::TomarAnimator() {
  // Looked up on first use and then kept; while it is missing, each call looks again.
  if (!animator) animator = host::Handle<host::Animator>(getComponent<host::Animator>());
  return animator.get();
}

void MonedaController::IniciarAnimacion() {
  if (host::Animator* own = TomarAnimator())
    own->setTrigger("Iniciar");
  else
    host::log::warning("MonedaController: la moneda '" + object().path() + "' no tiene animación.");
}

void MonedaController::DesaparecerMoneda() { scene().destroy(object()); }
