#pragma once
// How far the first-steps guide of a new farm has come, stored in its own "PrimerosPasos"
// collection under `Id` (always 1), apart from the player record so that the player's fields
// stay as they always were. One write each time the guide reaches a step; a farm without the
// record is told apart from an old one by its progress (the guide decides, not the store).
#include <cstdint>

struct PrimerosPasos {
  /// The guide's steps as stored. Terminado and Saltado are final: the guide never shows again.
  enum class Paso : std::int32_t {
    Parcela = 1,       ///< tap a free plot
    BotonPlantar = 2,  ///< "Plantar" on the plant-or-fertilize panel
    Semilla = 3,       ///< the carrot card of the seed picker
    Confirmar = 4,     ///< the picker's "Plantar"
    Crecer = 5,        ///< the crop grows; nothing to tap yet
    Regar = 6,         ///< the crop asks for water
    Cosechar = 7,      ///< the crop is ripe
    Limpiar = 8,       ///< the crop withered: clear it and plant again
    Terminado = 9,     ///< the first harvest was made (or the farm is an old one)
    Saltado = 10,      ///< the player pressed "Saltar"
  };
  static constexpr std::int32_t kId = 1;

  std::int32_t Id = kId;
  Paso paso = Paso::Parcela;

  /// True for a step the guide no longer shows after.
  static constexpr bool Final(Paso p) { return p == Paso::Terminado || p == Paso::Saltado; }
  /// True for a stored number that names a step.
  static constexpr bool Valido(std::int32_t n) {
    return n >= static_cast<std::int32_t>(Paso::Parcela) && n <= static_cast<std::int32_t>(Paso::Saltado);
  }

  bool operator==(const PrimerosPasos&) const = default;
};
