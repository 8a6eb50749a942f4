/*
 * Sells one level of an upgrade. BuyUpgrade makes the checks that need no write, then
 * CobrarYSubirNivel saves the coins and the level in that order, reading the player back after
 * each save to learn whether it took effect. Both work inside the SaveScope that BuyUpgrade opens.
 */
#include "progression/CompraMejora.h"

#include <string>

#include "host/Log.h"
#include "progression/AnimSumOro.h"
#include "progression/JugadorParaGuardar.h"
#include "progression/UpgradesDisplay.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

namespace {

constexpr std::int32_t kJugador = PlayerEntityRepository::DefaultPlayerId;

// The stored player, or none when it cannot be read.
std::optional<Player> Releer(PlayerEntityRepository& repositorio) {
  ReadResult<Player> leido = repositorio.TryGetPlayer(kJugador);
  return leido.found() ? std::move(leido.record) : std::nullopt;
}

// Takes the new level itself, not an increment. A type without a case here would save nothing, and
// the caller's read-back would then return the coins.
void GuardarNivel(PlayerEntityRepository& repositorio, UpgradeType tipo, std::int32_t nivel) {
  switch (tipo) {
    case UpgradeType::Agua: repositorio.SavePlayerWaterLevel(nivel, kJugador); break;
    case UpgradeType::Barco: repositorio.SavePlayerBarcoLevel(nivel, kJugador); break;
    case UpgradeType::Mina: repositorio.SavePlayerMinaLevel(nivel, kJugador); break;
  }
}

}  // namespace

// The caller must have checked that the coins cover precio, since nothing here stops quedan from
// going negative. With 500 coins, a price of 200 and level 1, it saves 300 coins, then level 2. A
// null gasto only skips the animation.
bool CobrarYSubirNivel(PlayerEntityRepository& repositorio, UpgradeType tipo, const Player& antes, std::int32_t precio,
                       AnimSumOro* gasto) {
  const std::int32_t nivel = Mejoras::NivelDe(antes, tipo);
  const std::int32_t quedan = antes.Monedas - precio;
  repositorio.SavePlayerCoins(quedan, kJugador);
  const std::optional<Player> pagado = Releer(repositorio);
  if (!pagado || pagado->Monedas != quedan) {
    host::log::warning("La mejora no se pudo cobrar; no se sube de nivel.");
    // The counter already followed the failed save's notice: it shows the stored coins again.
    if (pagado) repositorio.OnMonedasChanged.Raise(pagado->Monedas);
    return false;
  }
  if (gasto) gasto->animacionRestarO(precio);
  GuardarNivel(repositorio, tipo, nivel + 1);
  const std::optional<Player> subido = Releer(repositorio);
  if (!subido || Mejoras::NivelDe(*subido, tipo) != nivel + 1) {
    host::log::warning("El nuevo nivel de la mejora no se pudo guardar; se devuelven las monedas.");
    // Writes back the whole earlier total, 500 in the example above, instead of adding the price
    // to what is stored.
    repositorio.SavePlayerCoins(antes.Monedas, kJugador);
    return false;
  }
  return true;
}

void BuyUpgrade(PlayerEntityRepository& repositorio, UpgradeType tipo, std::string_view quien,
                const host::Handle<AnimSumOro>& animSumO, const host::Handle<AnimSumOro>& contadorOro,
                const host::Handle<UpgradesDisplay>& display) {
  store::SaveScope compra;  // the coins and the level: one commit
  const std::optional<Player> player = JugadorParaGuardar(repositorio, quien);
  if (!player) return;
  const std::int32_t nivel = Mejoras::NivelDe(*player, tipo);
  const std::optional<std::int32_t> precio = Mejoras::Precio(tipo, nivel);
  // Levels up to 2 can be raised, so a purchase ends at level 3 at most. Past this check precio
  // holds a value.
  if (nivel > 2 || !precio) {
    host::log::info("Nivel máximo alcanzado.");
    return;
  }
  // The exact amount is enough: 200 coins at a price of 200 pass and leave 0.
  if (player->Monedas < *precio) {
    if (AnimSumOro* a = contadorOro.get())
      a->animacionNoHay();
    else
      host::log::warning(std::string(quien) + ": falta el contador de monedas (ContadorOro).");
    return;
  }
  if (!animSumO) host::log::warning(std::string(quien) + ": falta dónde mostrar el gasto (AnimSumO).");
  if (!CobrarYSubirNivel(repositorio, tipo, *player, *precio, animSumO.get())) return;
  if (UpgradesDisplay* d = display.get()) d->UpdateDisplay();
}
