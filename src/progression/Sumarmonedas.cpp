/*
 * Pays a fixed 100 coins per call, as one read of the stored player followed by one save.
 */
#include "progression/Sumarmonedas.h"

#include "progression/JugadorParaGuardar.h"
#include "progression/SaturatingInt.h"
#include "store/PlayerEntityRepository.h"

void Sumarmonedas::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

void Sumarmonedas::sumar() {
  if (!playerEntityRepository) playerEntityRepository = &PlayerEntityRepository::Instance();
  const std::optional<Player> player = JugadorParaGuardar(*playerEntityRepository, "Sumarmonedas");
  if (!player) return;
  // The sum stops at the int32 limit: 2147483600 coins become 2147483647, not a negative balance.
  playerEntityRepository->SavePlayerCoins(SumarSaturado(player->Monedas, 100), PlayerEntityRepository::DefaultPlayerId);
}
