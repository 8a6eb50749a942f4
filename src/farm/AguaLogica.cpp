/*
 * Keeps a text label equal to the player's water by joining one initial read with a change event.
 * The handler is subscribed before the label is taken, so an early event only stores the number.
 * onStart then reads the player and draws through that same handler.
 */
#include "farm/AguaLogica.h"

#include "host/Log.h"
#include "host/ui/Label.h"
#include "store/PlayerEntityRepository.h"

void AguaLogica::onCreate() {
  playerEntityRepository = &PlayerEntityRepository::Instance();
  playerEntityRepository->OnAguaChanged.Subscribe<&AguaLogica::ActualizarAguaUI>(this);
}

void AguaLogica::onStart() {
  label = getComponent<host::Label>();
  if (!label) {
    host::log::error("AguaLogica: el contador de agua '" + object().path() + "' no tiene texto.");
    return;
  }
  const std::optional<Player> player = playerEntityRepository->GetOrCreatePlayer();
  if (!player) {
    host::log::warning("Player not found or could not be created.");
    return;
  }
  ActualizarAguaUI(player->Agua);
}

void AguaLogica::onDestroy() {
  // Leaves the event without a pointer to a destroyed component; the null test covers one whose
  // onCreate never ran.
  if (playerEntityRepository) playerEntityRepository->OnAguaChanged.Unsubscribe<&AguaLogica::ActualizarAguaUI>(this);
}

void AguaLogica::ActualizarAguaUI(std::int32_t nuevaAgua) {
  agua = nuevaAgua;
  if (label) label->format("{}", agua);
}
