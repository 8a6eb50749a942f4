/*
 * Keeps at most one level copy, with currentInstance serving as the sign that a level is in play.
 * onShow fills it and sets the countdown; destroylvl empties it, so the next showing draws again.
 */
#include "minigames/mine/ElegidorNivel.h"

#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/scene/Scene.h"
#include "minigames/mine/Temporizador.h"

void ElegidorNivel::onShow() {
  if (objectPrefabs.empty()) {
    host::log::warning("ElegidorNivel: la lista de plantillas de nivel está vacía o falta.");
    return;
  }
  host::GameObject* target = panel.get();
  if (!target) {
    host::log::error("No se ha asignado el panel.");
    return;
  }
  target->setActive(true);
  if (currentInstance) return;  // the level in play and its time carry on
  // The upper bound is excluded: three templates give 0 to 2.
  const int index = engine().random().range(0, static_cast<int>(objectPrefabs.size()));
  const host::Template& level = objectPrefabs[static_cast<std::size_t>(index)];
  if (!level) return;
  host::GameObject* copy = scene().spawnUnder(level, *target);
  if (!copy) return;
  currentInstance = copy->ref();
  if (Temporizador* timer = temportizador.get()) {
    // Limits are matched to templates by index; without one the countdown keeps its present value.
    if (static_cast<std::size_t>(index) < timers.size())
      timer->timeRemaining = static_cast<float>(timers[static_cast<std::size_t>(index)]);
    else
      host::log::warning("ElegidorNivel: falta el tiempo del nivel " + std::to_string(index) + ".");
  }
  host::log::info("Instanciado: " + copy->name());
}

void ElegidorNivel::destroylvl() {
  // Read before the reference is cleared, so that a repeated call does not report the end twice.
  const bool inPlay = static_cast<bool>(currentInstance);
  scene().destroy(currentInstance);
  currentInstance = {};
  if (inPlay) OnLevelEnd.invoke("ElegidorNivel.OnLevelEnd");
}
