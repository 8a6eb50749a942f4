/*
 * Reads the stored player, creating one only when the store says there is none: a failed read must
 * not be mistaken for a first start.
 */
#include "world/TiempoGuardado.h"

#include <string>

#include "host/Log.h"
#include "store/PlayerEntityRepository.h"

TiempoGuardado LeerTiempoGuardado(PlayerEntityRepository& repositorio, const char* quien) {
  ReadResult<Player> leido = repositorio.TryGetPlayer(PlayerEntityRepository::DefaultPlayerId);
  if (leido.found()) return {*leido.record, true};
  // A creation that yields nothing also falls through to the defaults.
  if (leido.absent()) {
    if (std::optional<Player> nuevo = repositorio.GetOrCreatePlayer()) return {*nuevo, true};
  }
  host::log::warning(std::string(quien) +
                     ": no se pudo leer el jugador; cuenta desde los valores iniciales y no guarda.");
  return {PlayerEntityRepository::NewPlayer(), false};
}
