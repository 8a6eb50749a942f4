#include "layout/content/CropCatalogue.h"

#include <array>

#include "layout/Scenes.h"
#include "layout/content/WorldPictures.h"

namespace layout::farm {
namespace {

// Time scale 60 on the farm: 600 game seconds are 10 real seconds. Every crop has four phases
// (the art draws seedling, small plant, grown and ripe), so it is ripe after three waterings
// and 3 x tiempoDeEspera of growth. See docs/content.md for the balance.
constexpr std::array<CropContent, 6> kCrops{{
    {1, "Zanahoria", "zanahoria", "semilla_zanahoria", "BotonZanahoria", 4, 600.0f, 10, 25, 1},
    {2, "Trigo", "trigo", "semilla_trigo", "BotonTrigo", 4, 900.0f, 20, 50, 2},
    {3, "Tomate", "tomate", "semilla_tomate", "BotonTomate", 4, 1080.0f, 40, 95, 3},
    {4, "Maíz", "maiz", "semilla_maiz", "BotonMaiz", 4, 1500.0f, 60, 140, 4},
    {5, "Calabaza", "calabaza", "semilla_calabaza", "BotonCalabaza", 4, 1800.0f, 90, 210, 5},
    {6, "Fresa", "fresa", "semilla_fresa", "BotonFresa", 4, 2160.0f, 150, 380, 6},
}};

}  // namespace

std::span<const CropContent> cropCatalogue() { return kCrops; }

const CropContent* cropById(std::int32_t id) {
  if (id < 1 || static_cast<std::size_t>(id) > kCrops.size()) return nullptr;
  return &kCrops[static_cast<std::size_t>(id - 1)];
}

std::vector<Cultivo> makeCultivos(const WorldPictures& world) {
  std::vector<Cultivo> out;
  out.reserve(kCrops.size());
  for (const CropContent& c : kCrops) {
    std::vector<host::Tile> tiles;
    for (int phase = 1; phase <= c.numFases; ++phase)
      tiles.push_back(world.sprite(std::string(c.art) + "_" + std::to_string(phase)));
    Cultivo& cultivo = out.emplace_back(c.id, std::move(tiles), c.numFases, c.tiempoDeEspera, c.precio, c.ganancia);
    cultivo.tileMarchito = world.sprite(std::string(c.art) + "_marchito");
  }
  return out;
}

std::vector<LevelUnlocks> makeLevelUnlocks(const SceneAssets& assets) {
  std::vector<LevelUnlocks> out;
  for (const CropContent& c : kCrops) {
    if (c.nivelRequerido <= 1) continue;  // available from the start: nothing to announce
    LevelUnlocks entry;
    entry.level = c.nivelRequerido;
    entry.unlockables.push_back(UnlockableItem{"Semillas de " + lowerCaseName(c), assets.sprite(c.seedPicture)});
    out.push_back(std::move(entry));
  }
  return out;
}

std::string lowerCaseName(const CropContent& crop) {
  std::string name = crop.name;
  // Every crop name starts with a plain ASCII capital.
  if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name;
}

}  // namespace layout::farm
