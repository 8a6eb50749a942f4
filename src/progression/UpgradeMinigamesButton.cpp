/*
 * Sells mine and boat levels. Both buttons pass their kind and the two layout handles down to
 * Mejorar, which reads the player, prices the next level, checks the balance, and leaves the
 * writes to CobrarYSubirNivel. The level picture is refreshed last, and only after a purchase that
 * succeeded.
 */
#include "progression/UpgradeMinigamesButton.h"

#include <string>

#include "host/Log.h"
#include "progression/AnimSumOro.h"
#include "progression/CompraMejora.h"
#include "progression/JugadorParaGuardar.h"
#include "progression/UpgradesDisplay.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

void UpgradeMinigamesButton::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

void UpgradeMinigamesButton::onStart() { playerEntityRepository->GetOrCreatePlayer(); }

void UpgradeMinigamesButton::onShow() {
  const std::optional<Player> player = playerEntityRepository->GetOrCreatePlayer();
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
  // Opened before the player is read, so it stays open across the whole purchase, early returns
  // included.
  store::SaveScope compra;  // the coins and the level: one commit
  // The public purchase methods can be called before onCreate has run, so the repository is
  // fetched here if still unset.
  if (!playerEntityRepository) playerEntityRepository = &PlayerEntityRepository::Instance();
  const std::optional<Player> player = JugadorParaGuardar(*playerEntityRepository, "UpgradeMinigamesButton");
  if (!player) return;
  const std::int32_t nivel = Mejoras::NivelDe(*player, tipo);
  const std::optional<std::int32_t> precio = Mejoras::Precio(tipo, nivel);
  // Levels 0 to 2 can be bought; level 3 has no next price and stops here.
  if (nivel > 2 || !precio) {
    host::log::info("Nivel máximo alcanzado.");
    return;
  }
  // An exact balance is enough: the mine at level 1 costs 7000, so 6999 coins are refused and 7000
  // pass.
  if (player->Monedas < *precio) {
    if (AnimSumOro* a = contadorOro.get())
      a->animacionNoHay();
    else
      host::log::warning("UpgradeMinigamesButton: falta el contador de monedas (ContadorOro).");
    return;
  }
  // A missing animation target only warns; the purchase goes on with a null pointer passed for it.
  if (!animSumO) host::log::warning("UpgradeMinigamesButton: falta dónde mostrar el gasto (AnimSumO).");
  if (!CobrarYSubirNivel(*playerEntityRepository, tipo, *player, *precio, animSumO.get())) return;
  const host::Handle<UpgradesDisplay>& display = tipo == UpgradeType::Mina ? minaUpgradeDisplay : barcoUpgradeDisplay;
  // Must follow the charge, because UpdateDisplay reads the level from the repository again.
  if (UpgradesDisplay* d = display.get()) d->UpdateDisplay();
}
