#pragma once
// The farm's crops: what each one costs, pays and takes, the level it needs, and its pictures.
// The numbers and the reasoning behind them are in docs/content.md. Crop id k is entry k - 1,
// the order the farm controller's catalogue and every stored seed rely on: never reorder it,
// only add at the end.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "farm/Cultivo.h"
#include "progression/LevelUnlocks.h"

namespace layout {
class SceneAssets;
}

namespace layout::farm {

class WorldPictures;

struct CropContent {
  std::int32_t id;             ///< 1, 2, ... in catalogue order
  const char* name;            ///< as the player reads it ("Zanahoria")
  const char* art;             ///< picture prefix: art_1 .. art_4 and art_marchito
  const char* seedPicture;     ///< the seed button's picture once the crop is available
  const char* button;          ///< the seed button's object name
  std::int32_t numFases;       ///< phases; ripe after numFases - 1 waterings
  float tiempoDeEspera;        ///< game seconds of growth per phase before it asks for water
  std::int32_t precio;         ///< coins to plant
  std::int32_t ganancia;       ///< coins a harvest pays
  std::int32_t nivelRequerido; ///< the player level from which its seed button works
};

/// Every crop, in id order.
std::span<const CropContent> cropCatalogue();
/// The crop with this id, or nullptr.
const CropContent* cropById(std::int32_t id);

/// The farm controller's catalogue built from the content with the world's tiles (missing
/// pictures come as the art's placeholders, so every phase always has a tile).
std::vector<Cultivo> makeCultivos(const WorldPictures& world);

/// The level-up screen's unlock lists: each level that opens a seed button announces that crop
/// (the levels are the seed buttons' nivelRequerido, so the screen never promises what the
/// picker does not give).
std::vector<LevelUnlocks> makeLevelUnlocks(const SceneAssets& assets);

/// "Zanahoria" -> "zanahoria": the crop name in the middle of a sentence.
std::string lowerCaseName(const CropContent& crop);

}  // namespace layout::farm
