/*
 * Reads the farm's plot slots and land groups without changing them, to tell what each usable plot
 * wants, how many plots are owned and which cell to tap for the next block of land.
 */
#include "PlotViews.h"

#include <algorithm>
#include <optional>

#include "farm/ParcelaMap.h"
#include "farm/TileMap_plant_controler.h"
#include "farm/TilemapGroupCreator.h"

namespace balance {

std::vector<PlotView> plotViews(const TileMap_plant_controler& farm) {
  std::vector<PlotView> out;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    const ParcelaMap::Entrada& e = farm.parcelas.slot(i);
    if (!e.presente || !e.parcela.Desbloqueado || e.parcela.Construyendo || e.semillaDañada) continue;
    PlotView v{e.celda};
    const std::optional<Semilla> s = e.parcela.Libre ? std::nullopt : e.parcela.GetSemillaPlantada();
    if (!s) {
      v.wants = e.parcela.Libre ? PlotWants::Planting : PlotWants::Nothing;
    } else if (s->ID >= 1 && static_cast<std::size_t>(s->ID) <= farm.cultivos.size()) {
      const Cultivo& crop = farm.cultivos[static_cast<std::size_t>(s->ID - 1)];
      // Phases still to grow: 4 phases with Fase at 1 leave 3. The tests below run from withered
      // to ripe to thirsty, so a withered crop is cleared even when its wait has run out too.
      v.wateringsLeft = std::max(0, crop.numFases - s->Fase);
      if (s->Marchito)
        v.wants = PlotWants::Clearing;
      else if (s->Fase >= crop.numFases)
        v.wants = PlotWants::Harvest;
      else if (s->TiempoPasado >= crop.tiempoDeEspera) {
        v.wants = PlotWants::Water;
        v.thirst = s->TiempoPasado - crop.tiempoDeEspera;
      }
    }
    out.push_back(v);
  }
  return out;
}

int plotsOwned(const TileMap_plant_controler& farm) {
  int n = 0;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    // Entries with semillaDañada set count here although plotViews skips them, so this number can
    // exceed the size of its list.
    const ParcelaMap::Entrada& e = farm.parcelas.slot(i);
    n += e.presente && e.parcela.Desbloqueado && !e.parcela.Construyendo;
  }
  return n;
}

std::optional<CellPos> blockForSale(const TilemapGroupCreator& land) {
  for (const TileGroup& g : land.tileGroups)
    if (!g.isUnlocked && land.HasGreenAdjacentTiles(g)) return g.tilePositions.back();
  return std::nullopt;
}

}  // namespace balance
