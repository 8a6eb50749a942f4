#pragma once
// The two fertilizers of the game (fixed rules, not content): price, growth factor and how
// long they last on a plot.
#include <cstdint>
#include <optional>

struct Fertilizante {
  std::int32_t id = 0;           ///< 1 or 2
  std::int32_t precio = 0;       ///< coins
  float multiplicador = 1;       ///< growth speed factor while it lasts
  float duracion = 0;            ///< game seconds (6000 is 100 real seconds on the farm)

  /// Fertilizer 1 (200 coins, x1.5, 6000 s) or 2 (500 coins, x2, 12000 s); none for any other
  /// id.
  static constexpr std::optional<Fertilizante> Buscar(std::int32_t id) {
    switch (id) {
      case 1: return Fertilizante{1, 200, 1.5f, 6000.0f};
      case 2: return Fertilizante{2, 500, 2.0f, 12000.0f};
      default: return std::nullopt;
    }
  }
};
