// Once the farm has settled, a frame allocates nothing, even with every plot planted and a sign
// over each: the farm controller, the HUD, the help line, the panels' helpers and the drawing
// all reuse what they have. The global operator new of this test binary counts while a test
// asks it to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FarmSceneFixture.h"
#include "farm/TileMap_plant_controler.h"
#include "store/PlayerEntityRepository.h"

#include "support/CountingAllocator.h"
#include "support/layout/FullFarm.h"

namespace {

using layout_test::FarmSceneFixture;

class FarmSteadyFrame : public FarmSceneFixture {
 protected:
  // Every plot planted (the full farm), in every state but withered, a third of them thirsty.
  static void storeAFullFarm() {
    (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
    testing_support::storeFullFarm({.withered = false, .fertilized = true});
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
