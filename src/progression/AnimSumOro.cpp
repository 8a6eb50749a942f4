/*
 * Serves two roles with one component: on a counter it spawns gain and loss labels and triggers
 * the refusal animation, and on a spawned label it removes that label when its animation ends. The
 * four amount methods differ in template, prefix and sound and all go through MostrarEtiqueta.
 */
#include "progression/AnimSumOro.h"

#include "host/Log.h"
#include "host/animation/Animator.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/ui/Label.h"

void AnimSumOro::onStart() {
  host::Animator* own = TomarAnimator();
  // An id of 0 means not listening, so the listener is added once; onDestroy sets it back to 0.
  if (own && eventListener_ == 0) {
    eventListener_ = own->onEvent.add([this](const std::string& event) {
      if (event == "Desaparecer") Desaparecer();
    });
  }
}

void AnimSumOro::onDestroy() {
  if (host::Animator* own = animator.get(); own && eventListener_ != 0) own->onEvent.remove(eventListener_);
  eventListener_ = 0;
}

// Looks the animator up on demand, so animacionNoHay also works before onStart has run.
host::Animator* AnimSumOro::TomarAnimator() {
  if (!animator) animator = host::Handle<host::Animator>(getComponent<host::Animator>());
  return animator.get();
}

void AnimSumOro::animacionSumarO(std::int32_t oro) { MostrarEtiqueta(Sumar, "+ $", oro, audioSourceOro); }
void AnimSumOro::animacionRestarO(std::int32_t oro) { MostrarEtiqueta(Restar, "- $", oro, {}); }
void AnimSumOro::animacionSumarA(std::int32_t oro) { MostrarEtiqueta(Sumar, "+ ", oro, audioSourceAguaRec); }
void AnimSumOro::animacionRestarA(std::int32_t oro) { MostrarEtiqueta(Restar, "- ", oro, audioSourceAgua); }

// The sound comes last, so a label that could not be made or has no text stays silent. The sign is
// part of the prefix: "- $" with 200 gives "- $200", so callers pass losses as positive amounts.
void AnimSumOro::MostrarEtiqueta(const host::Template& plantilla, std::string_view prefijo, std::int32_t cantidad,
                                 const host::Handle<host::SoundSource>& sonido) {
  if (!plantilla) {
    host::log::error("AnimSumOro: la plantilla de la etiqueta no está asignada en '" + object().path() + "'.");
    return;
  }
  host::GameObject* parent = parentTransform.get();
  if (!parent) {
    host::log::error("AnimSumOro: falta el contenedor de las etiquetas en '" + object().path() + "'.");
    return;
  }
  host::GameObject* copia = scene().spawnUnder(plantilla, *parent);
  if (!copia) return;  // the spawn wrote why
  host::Label* texto = copia->getComponentInChildren<host::Label>(true);
  if (!texto) {
    host::log::error("AnimSumOro: la etiqueta '" + plantilla.name() + "' no tiene texto.");
    return;
  }
  texto->format("{}{}", prefijo, cantidad);
  if (host::SoundSource* s = sonido.get()) s->play();
}

void AnimSumOro::animacionNoHay() {
  host::log::info("ANIMACION");
  if (host::Animator* own = TomarAnimator())
    own->setTrigger("NOHAY");
  else
    host::log::warning("AnimSumOro: el contador '" + object().path() + "' no tiene animación.");
  // Outside the branch above, so listeners hear of the refusal even without an animator.
  OnNoHay.invoke("AnimSumOro.OnNoHay");
}

// Removes the whole object, so a counter whose own animation raised this event would disappear as
// well.
void AnimSumOro::Desaparecer() { scene().destroy(object()); }
