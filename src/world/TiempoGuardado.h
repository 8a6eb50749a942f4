#pragma once
// How the clock, its hands and the cooldowns read the times they resume from. A player that
// does not exist yet is created (the first start); a read that fails hands out the starting
// values with `leido` false, so that the caller runs for the eye but never saves a default
// over the stored times it could not read.
#include "store/Player.h"

class PlayerEntityRepository;

struct TiempoGuardado {
  Player jugador;
  bool leido = false;  ///< true when `jugador` is the stored record (or was just created)
};

/// Reads player 1; `quien` names the component in the warning of a failed read.
TiempoGuardado LeerTiempoGuardado(PlayerEntityRepository& repositorio, const char* quien);
