#pragma once
// One crop of the catalogue (content set by the layout). The crop with id k is element k - 1
// of the farm controller's catalogue, so ids run from 1 without gaps.
#include <cstdint>
#include <vector>

#include "host/render/Sprite.h"

struct Cultivo {
  /// Element k - 1 is the crop tile of phase k, for k from 1 to numFases.
  std::vector<host::Tile> tiles;
  /// The crop tile of a withered crop (empty until the layout sets it).
  host::Tile tileMarchito;
  /// Number of phases; a crop whose phase has reached it is ripe.
  std::int32_t numFases = 1;
  /// Growth time of each phase before the crop asks for water, in game seconds.
  float tiempoDeEspera = 0;
  /// The crop's id (descriptive; the position in the catalogue is what counts).
  std::int32_t id = 0;
  /// Price of planting, in coins.
  std::int32_t precio = 0;
  /// Income of a harvest, in coins (doubled during a drought).
  std::int32_t ganancia = 0;

  Cultivo() = default;
  /// A crop without a withered tile.
  Cultivo(std::int32_t id_, std::vector<host::Tile> tiles_, std::int32_t numFases_, float tiempoDeEspera_,
          std::int32_t precio_, std::int32_t ganancia_)
      : tiles(std::move(tiles_)),
        numFases(numFases_),
        tiempoDeEspera(tiempoDeEspera_),
        id(id_),
        precio(precio_),
        ganancia(ganancia_) {}
};
