#pragma once
// The payment and the level of one upgrade purchase, saved so that a store failure never
// leaves half a purchase: a level is saved only once the coins are paid, and coins paid for a
// level that could not be saved are handed back. Both upgrade buttons (the well's and the
// minigames') buy through here, inside one store commit.
#include <cstdint>

#include "progression/UpgradeType.h"
#include "store/Player.h"

class AnimSumOro;
class PlayerEntityRepository;

/// Charges `precio` to `antes` (the player as read for the purchase, who can pay it), shows the
/// cost on `gasto` (may be null) and saves level + 1 of `tipo`. True when both are stored;
/// otherwise the store is left as it was (a warning says so) and false.
bool CobrarYSubirNivel(PlayerEntityRepository& repositorio, UpgradeType tipo, const Player& antes, std::int32_t precio,
                       AnimSumOro* gasto);
