#pragma once
// Reading player 1 for an action that saves a value worked out from it (coins + 100, the
// experience after a gain). GetOrCreatePlayer hands out a new player's starting values when
// the store could not be read; saving a sum of those would replace the real coins or
// experience, so such an action reads through here and is not carried out then.
#include <optional>
#include <string_view>

#include "store/Player.h"

class PlayerEntityRepository;

/// The stored player 1; on an empty store the new player (created and saved); none, with a
/// warning naming `quien`, when the store could not be read (the action should then do
/// nothing; it can simply be repeated).
std::optional<Player> JugadorParaGuardar(PlayerEntityRepository& repositorio, std::string_view quien);
