/*
 * Keeps an experience bar in step with the player record. Creation subscribes to two repository
 * notifications, the start takes a copy of the player, and from then on each notification changes
 * one field of that copy and redraws both texts and the bar from it.
 */
#include "progression/ExperienciaLogica.h"

#include <algorithm>

#include "host/Log.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "progression/LevelSystem.h"
#include "store/PlayerEntityRepository.h"

void ExperienciaLogica::onCreate() {
  playerEntityRepository = &PlayerEntityRepository::Instance();
  playerEntityRepository->OnExperienciaChanged.Subscribe<&ExperienciaLogica::ActualizarExperienciaUI>(this);
  playerEntityRepository->OnNivelChanged.Subscribe<&ExperienciaLogica::ActualizarNivelUI>(this);
}

void ExperienciaLogica::onStart() {
  player = playerEntityRepository->GetOrCreatePlayer();
  if (!player) {
    host::log::warning("Player not found or could not be created.");
    return;
  }
  ActualizarUI();
}

void ExperienciaLogica::onDestroy() {
  // onCreate sets this pointer just before subscribing, so null means there is nothing to undo.
  if (!playerEntityRepository) return;
  playerEntityRepository->OnExperienciaChanged.Unsubscribe<&ExperienciaLogica::ActualizarExperienciaUI>(this);
  playerEntityRepository->OnNivelChanged.Unsubscribe<&ExperienciaLogica::ActualizarNivelUI>(this);
}

void ExperienciaLogica::ActualizarExperienciaUI(std::int32_t nuevaExperiencia) {
  if (!player) return;
  player->Experience = nuevaExperiencia;
  ActualizarUI();
}

void ExperienciaLogica::ActualizarNivelUI(std::int32_t nuevoNivel) {
  if (!player) return;
  player->Level = nuevoNivel;
  ActualizarUI();
}

void ExperienciaLogica::ActualizarUI() {
  if (!player) return;
  // This value is shared by the process and changing it triggers no redraw, so a new threshold
  // appears with the next experience or level notification.
  const std::int32_t threshold = LevelSystem::ExperienceToNextLevel;
  if (host::Label* text = textoExperiencia.get()) text->format("XP: {}/{}", player->Experience, threshold);
  if (host::Label* text = textoNivel.get()) text->format("nivel: {}", player->Level);
  if (host::ImageWidget* bar = fillImage.get()) {
    // 30 of 120 fills the bar to 0.25. The test on the threshold avoids a division by zero and
    // also gives an empty bar for the negative threshold of an overflowed curve.
    bar->fillAmount =
        threshold > 0 ? std::clamp(static_cast<float>(player->Experience) / static_cast<float>(threshold), 0.0f, 1.0f)
                      : 0.0f;
  }
}
