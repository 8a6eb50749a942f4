// Once the farm has settled, a frame allocates nothing, even with every plot planted and a sign
// over each: the farm controller, the HUD, the help line, the panels' helpers and the drawing
// all reuse what they have. The global operator new of this test binary counts while a test
// asks it to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FarmSceneFixture.h"
#include "farm/ParcelaMap.h"
#include "farm/TileMap_plant_controler.h"
#include "layout/content/CropCatalogue.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"

#include "support/CountingAllocator.h"

namespace {

using layout_test::FarmSceneFixture;

class FarmSteadyFrame : public FarmSceneFixture {
 protected:
  // Every plot planted, in every state but withered, a third of them thirsty.
  static void storeAFullFarm() {
    (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
    const auto crops = layout::farm::cropCatalogue();
    std::vector<Parcela> plots;
    int n = 0;
    for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x) {
      for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y, ++n) {
        const layout::farm::CropContent& crop = crops[static_cast<std::size_t>(n) % crops.size()];
        Parcela p(CellPos{x, y, 0});
        p.Libre = false;
        Semilla s(crop.id, "Default");
        s.Fase = 1 + n % crop.numFases;
        if (n % 3 == 1 && s.Fase < crop.numFases) s.TiempoPasado = crop.tiempoDeEspera;
        p.SetSemillaPlantada(s);
        if (n % 5 == 0) p.Fertilizar(1 + n % 2, 1.5f, 12000.0f);
        plots.push_back(std::move(p));
      }
    }
    ParcelaRepository::Instance().SaveParcelas(plots);
  }
};

TEST_F(FarmSteadyFrame, AFullFarmFrameAllocatesNothing) {
#ifndef GRANJA_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "the sanitizer's operator new cannot be counted";
#else
  storeAFullFarm();
  build();
  run("frames 60\ntap-cell MapaParcelas -7 -3\nframes 1");  // a ripe plot: a harvest, its label and coin
  ASSERT_TRUE(log.has(host::LogLevel::Info, "Semilla cosechada en posición: (-7, -3, 0)"));
  frames(240);  // the labels and the coin are gone; growth saves have run twice
  // The frames between two growth saves: the save itself (every 100 game seconds, one batch of
  // store writes) is the store's work, not a frame's.
  farm().dbTimeCounter = 0;
  testing_support::allocationCount = 0;
  testing_support::countingAllocations = true;
  for (int i = 0; i < 95; ++i) engine->runFrame();
  testing_support::countingAllocations = false;
  EXPECT_EQ(testing_support::allocationCount.load(), 0);
#endif
}

}  // namespace
