// The world events on the farm with a fixed seed, waiting for each event to come: rain waters a
// thirsty crop for no water, a drought doubles a harvest and makes watering cost 10, and a
// migration plants only free unlocked plots and saves them.
#include <gtest/gtest.h>

#include <set>

#include "farm/TileMap_plant_controler.h"
#include "layout/farm/FarmSceneFixture.h"
#include "store/ParcelaRepository.h"
#include "store/Semilla.h"
#include "world/Lluvia.h"
#include "world/Migracion.h"
#include "world/Sequia.h"

namespace {

using layout_test::FarmSceneFixture;

class FarmEvents : public FarmSceneFixture {
 protected:
  void SetUp() override {
    FarmSceneFixture::SetUp();
    worldEvents = true;
    seed = 20260504;
  }
  // Frames until the event object `name` is shown (or hidden); a bound of game hours.
  bool waitFor(const char* name, bool shownState = true) {
    for (int i = 0; i < 40000; ++i) {
      if (shown(name) == shownState) return true;
      engine->runFrame();
    }
    return false;
  }
  // A free, unlocked plot in sight of the player: some point of it lies clear of the signs of
  // the crops the birds sowed in front of it (plantThroughPicker taps it there).
  CellPos freePlot() {
    for (const Parcela& p : farm().GetParcelasSinSemilla()) {
      const CellPos c = p.GetPosicion();
      if (seenPlotPoint(c.x, c.y)) return c;
    }
    ADD_FAILURE() << "no free plot";
    return {};
  }
};

TEST_F(FarmEvents, RainWatersAThirstyCropForNoWater) {
  build();
  frames(1);
  ASSERT_TRUE(waitFor("EventoLluvia"));
  EXPECT_TRUE(shown("LluviaVisual"));
  EXPECT_TRUE(shown("AvisoTiempo"));
  EXPECT_EQ(text("TextoTiempo"), "Lluvia: regar no cuesta agua");
  const CellPos plot = freePlot();
  plantThroughPicker(plot.x, plot.y, "BotonZanahoria");
  press("BotonTerminarPlantar");
  const int water = storedPlayer()->Agua;
  for (int i = 0; i < 1300 && liveSeed(plot.x, plot.y)->Fase < 2; ++i) engine->runFrame();
  EXPECT_EQ(liveSeed(plot.x, plot.y)->Fase, 2) << "watered by the rain once it asked for water";
  EXPECT_TRUE(Lluvia::lloviendo);
  EXPECT_EQ(storedPlayer()->Agua, water);
  ASSERT_TRUE(waitFor("EventoLluvia", false));
  EXPECT_FALSE(shown("LluviaVisual"));
  EXPECT_FALSE(Lluvia::lloviendo);
}

TEST_F(FarmEvents, ADroughtDoublesAHarvestAndMakesWateringCostTen) {
  Semilla ripe(1, "Default");
  ripe.Fase = 4;
  (void)ParcelaRepository::Instance().PlantarSemilla(CellPos{-1, 0, 0}, ripe);
  build();
  frames(1);
  ASSERT_TRUE(waitFor("EventoSequia"));
  EXPECT_TRUE(Sequia::sequia);
  EXPECT_TRUE(shown("SequiaVisual"));
  const int coins = storedPlayer()->Monedas;
  tapSign(-1, 0);  // its basket: the plot itself may lie under the sign of a crop the birds sowed
  EXPECT_EQ(storedPlayer()->Monedas, coins + 50) << "a carrot's 25, twice";

  const CellPos plot = freePlot();
  plantThroughPicker(plot.x, plot.y, "BotonZanahoria");
  press("BotonTerminarPlantar");
  run("game-seconds 610");
  ASSERT_TRUE(Sequia::sequia) << "still running";
  const int water = storedPlayer()->Agua;
  tapSign(plot.x, plot.y);
  EXPECT_EQ(storedPlayer()->Agua, water - 10);
  ASSERT_TRUE(waitFor("EventoSequia", false));
  EXPECT_FALSE(Sequia::sequia);
  EXPECT_FALSE(shown("SequiaVisual"));
}

TEST_F(FarmEvents, AMigrationPlantsOnlyFreeUnlockedPlotsAndSavesThem) {
  build();
  frames(1);
  // What was free in the frame before the birds came (they plant their first seed at once).
  std::set<std::string> freeBefore;
  for (int i = 0; i < 40000 && !shown("EventoMigracion"); ++i) {
    freeBefore.clear();
    for (const Parcela& p : farm().GetParcelasSinSemilla()) freeBefore.insert(p.PosicionSerializada);
    engine->runFrame();
  }
  ASSERT_TRUE(shown("EventoMigracion"));
  ASSERT_TRUE(waitFor("EventoMigracion", false));
  int planted = 0;
  for (int x = -7; x <= 3; ++x)
    for (int y = -6; y <= 6; ++y) {
      const std::optional<Semilla> seed = liveSeed(x, y);
      if (!seed) continue;
      ++planted;
      const std::string key = std::to_string(x) + "," + std::to_string(y) + ",0";
      EXPECT_TRUE(freeBefore.count(key)) << key << " was not a free unlocked plot";
      const std::optional<Parcela> stored = storedPlot(x, y);
      ASSERT_TRUE(stored);
      EXPECT_FALSE(stored->Libre);
      EXPECT_EQ(stored->GetSemillaPlantada()->ID, seed->ID) << "saved";
    }
  EXPECT_GE(planted, 1);
  EXPECT_LE(planted, 5) << "one every 4 real seconds of a 20-second migration";
  EXPECT_FALSE(Migracion::migrando);
}

}  // namespace
