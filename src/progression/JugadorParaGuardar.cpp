/*
 * Separates an empty store from an unreadable one before handing out a player whose values will be
 * summed and saved: a failed read gives none, and a player is created only when the read succeeded
 * and found nobody.
 */
#include "progression/JugadorParaGuardar.h"

#include <string>

#include "host/Log.h"
#include "store/PlayerEntityRepository.h"

std::optional<Player> JugadorParaGuardar(PlayerEntityRepository& repositorio, std::string_view quien) {
  const ReadResult<Player> leido = repositorio.TryGetPlayer(PlayerEntityRepository::DefaultPlayerId);
  if (leido.found()) return leido.record;
  if (leido.failed()) {
    host::log::warning(std::string(quien) +
                       ": no se pudo leer el jugador; no se guarda nada para no perder sus datos.");
    return std::nullopt;
  }
  return repositorio.GetOrCreatePlayer();  // the very first start: create it
}
