/*
 * Both buy buttons run through one routine, Mejorar, which pairs the upgrade kind with its level
 * picture and hands the purchase to the shared BuyUpgrade. The button handlers pass the layout's
 * own coin displays, while UpgradeMina and UpgradeBarco accept others from their caller. Prices
 * and level limits are not tested here.
 */
#include "progression/UpgradeMinigamesButton.h"

#include <string>

#include "host/Log.h"
#include "progression/CompraMejora.h"
#include "store/PlayerEntityRepository.h"

void UpgradeMinigamesButton::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

// Relies on onCreate having set the pointer; the returned player is dropped.
void UpgradeMinigamesButton::onStart() { playerEntityRepository->GetOrCreatePlayer(); }

void UpgradeMinigamesButton::onShow() {
  const std::optional<Player> player = playerEntityRepository->GetOrCreatePlayer();
  // An unreadable record leaves no levels to log.
  if (!player) return;
  host::log::info("nivel agua: " + std::to_string(player->NivelAgua));
  host::log::info("nivel mina: " + std::to_string(player->NivelMina));
  host::log::info("nivel Barco: " + std::to_string(player->NivelBarco));
}

void UpgradeMinigamesButton::UpgradeMinaButton() { UpgradeMina(AnimSumO, ContadorOro); }

void UpgradeMinigamesButton::UpgradeBarcoButton() { UpgradeBarco(AnimSumO, ContadorOro); }

void UpgradeMinigamesButton::UpgradeMina(const host::Handle<AnimSumOro>& animSumO,
                                         const host::Handle<AnimSumOro>& contadorOro) {
  Mejorar(UpgradeType::Mina, animSumO, contadorOro);
}

void UpgradeMinigamesButton::UpgradeBarco(const host::Handle<AnimSumOro>& animSumO,
                                          const host::Handle<AnimSumOro>& contadorOro) {
  Mejorar(UpgradeType::Barco, animSumO, contadorOro);
}

void UpgradeMinigamesButton::Mejorar(UpgradeType tipo, const host::Handle<AnimSumOro>& animSumO,
                                     const host::Handle<AnimSumOro>& contadorOro) {
  // Unlike onStart and onShow, a purchase does not count on onCreate having run, since the pointer
  // is dereferenced below.
  if (!playerEntityRepository) playerEntityRepository = &PlayerEntityRepository::Instance();
  // Every kind but Mina selects the boat's picture, so callers must pass only Mina or Barco.
  const host::Handle<UpgradesDisplay>& display = tipo == UpgradeType::Mina ? minaUpgradeDisplay : barcoUpgradeDisplay;
  BuyUpgrade(*playerEntityRepository, tipo, "UpgradeMinigamesButton", animSumO, contadorOro, display);
}
