#pragma once
// One upgrade purchase: the refusals, then the payment and the level, saved so that a store
// failure never leaves half a purchase: a level is saved only once the coins are paid, and
// coins paid for a level that could not be saved are handed back. Both upgrade buttons (the
// well's and the minigames') buy through here, inside one store commit.
#include <cstdint>
#include <string_view>

#include "host/scene/ObjectRef.h"
#include "progression/UpgradeType.h"
#include "store/Player.h"

class AnimSumOro;
class PlayerEntityRepository;
class UpgradesDisplay;

/// A buy button's purchase of one level of `tipo`, its writes in one store commit. Not made
/// when player 1 cannot be read (a warning naming `quien`); refused with "Nivel máximo
/// alcanzado." at the top level, or with `contadorOro`'s shake when the coins are short;
/// otherwise CobrarYSubirNivel with the cost shown on `animSumO`, then `display` refreshed
/// (it may be unset). The warnings of a missing counter or cost label start with `quien`.
void BuyUpgrade(PlayerEntityRepository& repositorio, UpgradeType tipo, std::string_view quien,
                const host::Handle<AnimSumOro>& animSumO, const host::Handle<AnimSumOro>& contadorOro,
                const host::Handle<UpgradesDisplay>& display);

/// Charges `precio` to `antes` (the player as read for the purchase, who can pay it), shows the
/// cost on `gasto` (may be null) and saves level + 1 of `tipo`. True when both are stored;
/// otherwise the store is left as it was (a warning says so) and false.
bool CobrarYSubirNivel(PlayerEntityRepository& repositorio, UpgradeType tipo, const Player& antes, std::int32_t precio,
                       AnimSumOro* gasto);
