#pragma once
// The three upgrades the player buys with coins, their level fields in the player record and
// their prices. Levels run from 0 (a new player) to 3.
#include <cstdint>
#include <optional>

#include "store/Player.h"

/// The kind of upgrade (its number is what the screen layout sets).
enum class UpgradeType : std::int32_t {
  Agua = 0,   ///< the well (NivelAgua)
  Barco = 1,  ///< the fishing boat (NivelBarco)
  Mina = 2,   ///< the mine (NivelMina)
};

namespace Mejoras {

/// The highest level of every upgrade.
inline constexpr std::int32_t kNivelMaximo = 3;

/// The player's level of `tipo`; 0 for a value outside the three kinds.
inline std::int32_t NivelDe(const Player& p, UpgradeType tipo) {
  switch (tipo) {
    case UpgradeType::Agua: return p.NivelAgua;
    case UpgradeType::Barco: return p.NivelBarco;
    case UpgradeType::Mina: return p.NivelMina;
  }
  return 0;
}

/// Coins the next level of `tipo` costs from level `nivel`; none at the top level (or for a
/// level or kind outside the tables).
inline std::optional<std::int32_t> Precio(UpgradeType tipo, std::int32_t nivel) {
  if (nivel < 0 || nivel >= kNivelMaximo) return std::nullopt;
  static constexpr std::int32_t kMina[] = {3000, 7000, 12000};
  static constexpr std::int32_t kAgua[] = {2000, 5000, 15000};
  switch (tipo) {
    case UpgradeType::Mina: return kMina[nivel];
    case UpgradeType::Barco: return 2000 + 4000 * nivel;
    case UpgradeType::Agua: return kAgua[nivel];
  }
  return std::nullopt;
}

}  // namespace Mejoras
