/*
 * Fills the grid by a running plot number n, whose remainders pick crop, phase and state, so every
 * run stores the same farm in one save.
 */
#include "support/layout/FullFarm.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "farm/ParcelaMap.h"
#include "layout/content/CropCatalogue.h"
#include "store/ParcelaRepository.h"

namespace testing_support {

void storeFullFarm(FullFarmMix mix) {
  const auto crops = layout::farm::cropCatalogue();
  std::vector<Parcela> plots;
  int n = 0;
  for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x) {
    for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y, ++n) {
      const layout::farm::CropContent& crop = crops[static_cast<std::size_t>(n) % crops.size()];
      Parcela p(CellPos{x, y, 0});
      p.Libre = false;
      Semilla s(crop.id, "Default");
      // Phases start at 1: with four phases, n = 7 gives 1 + 3 = 4, the last one, which is never
      // made thirsty below.
      s.Fase = 1 + n % crop.numFases;
      // n = 5, 11, 17 wither; they leave remainder 2 by three, so they take no thirsty plot.
      if (mix.withered && n % 6 == 5) {
        s.Marchito = true;
        s.Fase = -1;
      } else if (n % 3 == 1 && s.Fase < crop.numFases) {
        s.TiempoPasado = crop.tiempoDeEspera;  // asks for water
      }
      p.SetSemillaPlantada(s);
      // The fertilizer alternates: n = 0 gets 1, n = 5 gets 2.
      if (mix.fertilized && n % 5 == 0) p.Fertilizar(1 + n % 2, 1.5f, 12000.0f);
      plots.push_back(std::move(p));
    }
  }
  ParcelaRepository::Instance().SaveParcelas(plots);
}

}  // namespace testing_support
