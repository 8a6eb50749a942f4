/*
 * Writes the player's coins on the label of its own object. The subscription is made at creation
 * but the label is found at the start, so totals announced in between are only kept in `money`,
 * until the start replaces them with the player's coins.
 */
#include "progression/MonedasLogica.h"

#include "host/Log.h"
#include "host/ui/Label.h"
#include "store/PlayerEntityRepository.h"

void MonedasLogica::onCreate() {
  playerEntityRepository = &PlayerEntityRepository::Instance();
  playerEntityRepository->OnMonedasChanged.Subscribe<&MonedasLogica::ActualizarMonedasUI>(this);
}

void MonedasLogica::onStart() {
  label = getComponent<host::Label>();
  if (!label) {
    host::log::error("MonedasLogica: el contador '" + object().path() + "' no tiene texto.");
    return;
  }
  player = playerEntityRepository->GetOrCreatePlayer();
  if (!player) {
    host::log::warning("Player not found or could not be created.");
    return;
  }
  money = player->Monedas;
  Mostrar();
}

void MonedasLogica::onDestroy() {
  if (playerEntityRepository)
    playerEntityRepository->OnMonedasChanged.Unsubscribe<&MonedasLogica::ActualizarMonedasUI>(this);
}

void MonedasLogica::ActualizarMonedasUI(std::int32_t nuevasMonedas) {
  money = nuevasMonedas;
  // Mostrar uses the label without a check, so this test must stay.
  if (label) Mostrar();
}

void MonedasLogica::Mostrar() { label->format("${}", money); }
