// The rain: waterings of every planted plot at a fixed interval, for free, for its length.
#include <gtest/gtest.h>

#include "host/time/Time.h"
#include "store/Semilla.h"
#include "world/Lluvia.h"
#include "world/WorldEventTest.h"

namespace game_test {
namespace {

// The withered flag wins over the phase asked for: trigo(0, 1200, true) gets Fase -1, not 0.
Semilla trigo(int fase, float tiempo, bool marchito = false) {
  Semilla s(1, "Default");
  s.Fase = marchito ? -1 : fase;
  s.TiempoPasado = tiempo;
  s.Marchito = marchito;
  return s;
}

// Showing objeto_ starts the rain and the rain hides it again when it ends, so the tests wait on
// activeSelf() to learn that it is over.
class LluviaTest : public WorldEventTest {
 protected:
  Lluvia& lluvia() {
    return evento<Lluvia>("Lluvia", [this](Lluvia& l, host::GameObject& visual) {
      l.lluviaVisual = visual.ref();
      l.gestorParcelas = host::Handle<TileMap_plant_controler>(farm_);
    });
  }
  // Counts the waterings this plot turned down, by the start of the logged line. These tests never
  // clear the log, so the count runs from the start of the test.
  int faltaRiego(const CellPos& c) {
    int n = 0;
    for (const std::string& line : infos())
      n += line.rfind("El cultivo en (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", 0) aún no requiere riego", 0) == 0;
    return n;
  }
};

TEST_F(LluviaTest, ARainWatersEveryThirstyCropForNoWaterFourTimesWithTheDefaults) {
  const CellPos sediento{1, 1, 0}, creciendo{2, 1, 0}, marchito{3, 1, 0};
  storePlot(plantedPlot(sediento, trigo(1, 60)));
  storePlot(plantedPlot(creciendo, trigo(1, 0)));
  storePlot(plantedPlot(marchito, trigo(0, 1200, true)));
  setPlayer(500, 0);  // an empty stock: rain needs none
  buildFarm();
  Lluvia& rain = lluvia();
  frames(1);
  // No frame runs between this call and the checks below, so the first watering has to happen
  // inside setActive itself.
  objeto_->setActive(true);
  EXPECT_TRUE(Lluvia::lloviendo);
  EXPECT_TRUE(visual_->activeSelf());
  EXPECT_EQ(liveSeed(sediento)->Fase, 2) << "watered at once, at 0 s";
  EXPECT_EQ(storedPlayer().Agua, 0);

  ASSERT_TRUE(framesUntil([&] { return !objeto_->activeSelf(); }, 100));
  EXPECT_NEAR(engine().time().clock(), 20.0 + 1.0, 1.01) << "the rain lasts 20 game seconds";
  EXPECT_FALSE(Lluvia::lloviendo);
  EXPECT_FALSE(visual_->activeSelf());
  // Four waterings fall at 0, 5, 10 and 15 s, with none at 20 s as the rain ends. The thirsty plot
  // took the first and refused three; the growing one refused all four.
  EXPECT_EQ(faltaRiego(sediento), 3) << "asked again at 5, 10 and 15 s, not thirsty then";
  EXPECT_EQ(faltaRiego(creciendo), 4);
  EXPECT_TRUE(liveSeed(marchito)->Marchito) << "a withered crop stays withered";
  EXPECT_EQ(storedPlot(sediento)->GetSemillaPlantada()->Fase, 2) << "the watering is saved";
  EXPECT_EQ(storedPlayer().Agua, 0);
  (void)rain;
}

TEST_F(LluviaTest, ARainOverNoCropsStillRunsItsFullLength) {
  buildFarm();
  lluvia();
  frames(1);
  objeto_->setActive(true);
  // At about a game second a frame, 19 frames stop just short of the 20-second length, and the
  // five allowed next must reach it.
  frames(19);
  EXPECT_TRUE(Lluvia::lloviendo);
  ASSERT_TRUE(framesUntil([&] { return !objeto_->activeSelf(); }, 5));
  EXPECT_FALSE(Lluvia::lloviendo);
}

TEST_F(LluviaTest, AnIntervalOfZeroWatersEveryFrameAndStillEndsOnTime) {
  Lluvia& rain = lluvia();
  rain.intervaloRiego = 0;  // a layout slip must not make the rain last for ever
  buildFarm();
  frames(1);
  objeto_->setActive(true);
  // The limit of 60 frames is about three times the rain's length, so a rain that never ends fails
  // here.
  ASSERT_TRUE(framesUntil([&] { return !objeto_->activeSelf(); }, 60));
  EXPECT_FALSE(Lluvia::lloviendo);
}

TEST_F(LluviaTest, HidingTheRainStopsItAtOnce) {
  const CellPos c{1, 1, 0};
  storePlot(plantedPlot(c, trigo(1, 0)));
  buildFarm();
  lluvia();
  frames(1);
  objeto_->setActive(true);
  frames(3);
  objeto_->setActive(false);
  EXPECT_FALSE(Lluvia::lloviendo);
  EXPECT_FALSE(visual_->activeSelf());
  // Only the watering at 0 s has come by now. The 30 frames that follow would cover those due at
  // 5, 10 and 15 s if the routine were still alive.
  const int asked = faltaRiego(c);
  frames(30);
  EXPECT_EQ(faltaRiego(c), asked) << "the routine stopped";
}

TEST_F(LluviaTest, NothingAdvancesWhileTimeStandsStill) {
  buildFarm();
  lluvia();
  frames(1);
  objeto_->setActive(true);
  host::Time::setScale(0);
  frames(600);
  EXPECT_TRUE(Lluvia::lloviendo);
  EXPECT_TRUE(objeto_->activeSelf());
}

}  // namespace
}  // namespace game_test
