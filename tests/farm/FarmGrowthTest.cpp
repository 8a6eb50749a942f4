// The frame step: growth, thirst, withering, ripeness, the countdowns and the growth save.
// On the test platform every frame at the farm's time scale of 60 is exactly one game second.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "farm/Celdas.h"
#include "farm/FarmSceneTest.h"
#include "host/tilemap/Tilemap.h"
#include "store/ParcelaRepository.h"

namespace game_test {
namespace {

using FarmGrowthTest = FarmSceneTest;

Semilla freshWheat() { return Semilla(1, "Default"); }

struct ThirstCase {
  const char* name;
  int fertilizante;    // 0: none
  float multiplicador;
  int framesToThirst;  // frames after which the crop asks for water
  int framesToWither;  // frames (from planting) after which it withers
};

void PrintTo(const ThirstCase& c, std::ostream* os) { *os << c.name; }

class ThirstTest : public FarmSceneTest, public ::testing::WithParamInterface<ThirstCase> {};

// A crop of 60 s per phase asks for water after 60 / multiplier game seconds and withers when
// its multiplied time is 1000 beyond that.
TEST_P(ThirstTest, ACropAsksForWaterAndThenWithersOnItsMultipliedTime) {
  const ThirstCase& c = GetParam();
  const CellPos cell{0, 0, 0};
  Parcela plot = plantedPlot(cell, freshWheat());
  if (c.fertilizante) plot.Fertilizar(c.fertilizante, c.multiplicador, 1.0e6f);
  storePlot(plot);
  buildFarm();
  frames(c.framesToThirst - 1);
  EXPECT_FALSE(liveSeed(cell)->SeñalAguaActiva);
  EXPECT_EQ(signsOver(cell), 0);
  frames(1);
  EXPECT_TRUE(liveSeed(cell)->SeñalAguaActiva);
  EXPECT_EQ(signNamesOver(cell), std::vector<std::string>{"SeñalAgua"});

  frames(c.framesToWither - c.framesToThirst - 1);
  EXPECT_FALSE(liveSeed(cell)->Marchito);
  frames(1);
  const Semilla s = *liveSeed(cell);
  EXPECT_TRUE(s.Marchito);
  EXPECT_EQ(s.Fase, -1);
  EXPECT_EQ(cropLayer_->tile({0, 0, 0}), withered_);
  // The water sign goes and the withered sign comes in the same frame.
  EXPECT_EQ(signNamesOver(cell), std::vector<std::string>{"SeñalMarchito"});
  const float frozen = s.TiempoPasado;
  frames(10);
  EXPECT_EQ(liveSeed(cell)->TiempoPasado, frozen);  // a withered crop no longer grows
}

INSTANTIATE_TEST_SUITE_P(Multiplicadores, ThirstTest,
                         ::testing::Values(ThirstCase{"sinFertilizante", 0, 1.0f, 60, 1060},
                                           ThirstCase{"fertilizante1", 1, 1.5f, 40, 707},
                                           ThirstCase{"fertilizante2", 2, 2.0f, 30, 530}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each plot keeps its own signs: when every thirsty crop of the green land withers in the same
// frame, each trades its water sign for a withered one, and a sign the farm did not put there
// (another part of the game's, standing in the same cell) is left alone.
TEST_F(FarmGrowthTest, ManyCropsWitheringAtOnceEachTradeTheirOwnSign) {
  std::vector<CellPos> cells;
  for (int x = 0; x <= 3; ++x)
    for (int y = -6; y <= 6; ++y) cells.push_back(CellPos{x, y, 0});
  Semilla thirsty = freshWheat();
  thirsty.TiempoPasado = 60 + 1000 - 1;  // one game second from withering
  thirsty.SeñalAguaActiva = true;
  for (const CellPos& cell : cells) storePlot(plantedPlot(cell, thirsty));
  buildFarm();
  host::GameObject& stranger = cropLayer_->object().addChild("Forastera");
  stranger.setPosition(cropLayer_->cellCenter({0, 0, 0}) + host::Vec3(0, 1, 0));
  stranger.setTag("Señal");
  // The plots load on the farm's first frame: until then there is no live seed to look at.
  auto withered = [&] {
    const std::optional<Semilla> seed = liveSeed(cells.front());
    return seed && seed->Marchito;
  };
  for (int i = 0; i < 3 && !withered(); ++i) frames(1);
  ASSERT_TRUE(withered());
  frames(1);  // the destroyed signs are gone at the end of their frame
  for (const CellPos& cell : cells) {
    SCOPED_TRACE(Celdas::Texto(cell));
    EXPECT_TRUE(liveSeed(cell)->Marchito);
    std::vector<std::string> names = signNamesOver(cell);
    std::sort(names.begin(), names.end());
    if (cell == CellPos{0, 0, 0})
      EXPECT_EQ(names, (std::vector<std::string>{"Forastera", "SeñalMarchito"}));
    else
      EXPECT_EQ(names, std::vector<std::string>{"SeñalMarchito"});
  }
}

TEST_F(FarmGrowthTest, ARipeCropShowsItsHarvestSignOnceAndStopsGrowing) {
  const CellPos cell{1, 0, 0};
  Semilla ripe = freshWheat();
  ripe.Fase = 3;
  ripe.TiempoPasado = 5;
  storePlot(plantedPlot(cell, ripe));
  buildFarm();
  frames(1);
  // One copy from the loading, one from the growth step (the stored flag was false).
  EXPECT_EQ(signsOver(cell), 2);
  EXPECT_TRUE(liveSeed(cell)->SeñalCosecharActiva);
  frames(100);
  EXPECT_EQ(countInfo("www"), 1);
  EXPECT_EQ(liveSeed(cell)->TiempoPasado, 5.0f);
  EXPECT_EQ(signsOver(cell), 2);
}

TEST_F(FarmGrowthTest, ACropOfOnePhaseIsRipeAsSoonAsItIsPlanted) {
  startFarm();
  farm_->celdaseleccionada = {0, 0, 0};
  farm_->planta = 2;
  farm_->PlantarSemilla();
  EXPECT_EQ(cropLayer_->tile({0, 0, 0}), radish_[0]);
  frames(1);
  EXPECT_EQ(signNamesOver({0, 0, 0}), std::vector<std::string>{"SeñalCosechar"});
  tapCell({0, 0, 0});
  EXPECT_TRUE(storedPlot({0, 0, 0})->Libre);
  EXPECT_EQ(storedPlayer().Monedas, 500 - 10 + 20);
}

TEST_F(FarmGrowthTest, TheGrowthSaveStoresThePreviousFrameEveryIntervalAndRestartsFromZero) {
  const CellPos cell{0, 1, 0};
  storePlot(plantedPlot(cell, freshWheat()));
  startFarm();  // frame 1: the counter is at 1 game second
  frames(98);   // 99
  EXPECT_EQ(storedPlot(cell)->GetSemillaPlantada()->TiempoPasado, 0.0f);
  frames(1);  // reaches exactly 100: saves the state at the end of the previous frame
  EXPECT_EQ(storedPlot(cell)->GetSemillaPlantada()->TiempoPasado, 99.0f);
  EXPECT_EQ(farm_->dbTimeCounter, 0.0f);
  frames(99);
  EXPECT_EQ(storedPlot(cell)->GetSemillaPlantada()->TiempoPasado, 99.0f);
  frames(1);
  EXPECT_EQ(storedPlot(cell)->GetSemillaPlantada()->TiempoPasado, 199.0f);
}

TEST_F(FarmGrowthTest, TheExcessOverTheIntervalIsDropped) {
  startFarm();
  farm_->dbUpdateInterval = 2.5f;
  farm_->dbTimeCounter = 0;
  frames(2);
  EXPECT_EQ(farm_->dbTimeCounter, 2.0f);
  frames(1);  // 3 >= 2.5: saved, and the counter starts again at 0, not at 0.5
  EXPECT_EQ(farm_->dbTimeCounter, 0.0f);
}

TEST_F(FarmGrowthTest, TheGrowthSaveTakesGrowingAndBuildingPlotsButNotFreeFertilizedOnes) {
  Parcela building({-2, -2, 0});
  building.Desbloqueado = false;
  building.Construyendo = true;
  building.TiempoDesbloqueo = 1080;
  Parcela fertilized({2, 2, 0});
  fertilized.Fertilizar(2, 2.0f, 12000);
  storePlot(building);
  storePlot(fertilized);
  storePlot(plantedPlot({1, 1, 0}, freshWheat()));
  buildFarm();
  farm_->dbUpdateInterval = 10;
  frames(10);
  EXPECT_EQ(storedPlot({-2, -2, 0})->TiempoDesbloqueo, 1071.0f);
  EXPECT_EQ(storedPlot({1, 1, 0})->GetSemillaPlantada()->TiempoPasado, 9.0f);
  EXPECT_EQ(storedPlot({2, 2, 0})->FertilizanteTimeRemain, 12000.0f);
  EXPECT_EQ(farm_->parcelas.find({2, 2, 0})->FertilizanteTimeRemain, 11990.0f);
}

TEST_F(FarmGrowthTest, AConstructionEndsUnlockedSavedAndReportedToTheLandController) {
  Parcela building({-4, 0, 0});
  building.Desbloqueado = false;
  building.Construyendo = true;
  building.TiempoDesbloqueo = 5;
  storePlot(building);
  buildFarm();
  frames(4);
  EXPECT_TRUE(unlocker_->unlocked.empty());
  frames(1);
  ASSERT_EQ(unlocker_->unlocked.size(), 1u);
  EXPECT_EQ(unlocker_->unlocked[0], (CellPos{-4, 0, 0}));
  EXPECT_EQ(countInfo("Desbloqueando parcela: -4,0,0"), 1);
  const Parcela stored = *storedPlot({-4, 0, 0});
  EXPECT_TRUE(stored.Desbloqueado);
  EXPECT_FALSE(stored.Construyendo);
  EXPECT_EQ(stored.TiempoDesbloqueo, 0.0f);
  frames(3);
  EXPECT_EQ(unlocker_->unlocked.size(), 1u);
}

TEST_F(FarmGrowthTest, AFertilizerRunsOutAtExactlyZeroAlsoOnAFreePlot) {
  Parcela plot({3, 3, 0});
  plot.Fertilizar(1, 1.5f, 3);
  storePlot(plot);
  buildFarm();
  frames(1);
  EXPECT_EQ(taggedAt("Particula", {3, 3, 0}), 1);
  frames(1);
  EXPECT_EQ(farm_->parcelas.find({3, 3, 0})->FertilizanteId, 1);
  frames(1);  // 3 - 3 = 0
  const Parcela stored = *storedPlot({3, 3, 0});
  EXPECT_EQ(stored.FertilizanteId, 0);
  EXPECT_EQ(stored.MultiplicadorCrecimiento, 1.0f);
  EXPECT_EQ(stored.FertilizanteTimeRemain, 0.0f);
  EXPECT_EQ(taggedAt("Particula", {3, 3, 0}), 0);
}

TEST_F(FarmGrowthTest, NothingGrowsWhileTheFarmIsHiddenNorCatchesUpAfterwards) {
  const CellPos cell{0, 0, 0};
  storePlot(plantedPlot(cell, freshWheat()));
  startFarm();
  farm_->object().setActive(false);
  frames(30);
  EXPECT_EQ(liveSeed(cell)->TiempoPasado, 1.0f);
  farm_->object().setActive(true);
  frames(1);
  EXPECT_EQ(liveSeed(cell)->TiempoPasado, 2.0f);
}

TEST_F(FarmGrowthTest, TheSequencesYieldThePlotsOfTheirKindAndTestEachWhenReached) {
  Semilla withered = freshWheat();
  withered.Marchito = true;
  withered.Fase = -1;
  Semilla ripe = freshWheat();
  ripe.Fase = 3;
  storePlot(plantedPlot({0, 0, 0}, withered));
  storePlot(plantedPlot({0, 1, 0}, ripe));
  storePlot(plantedPlot({0, 2, 0}, freshWheat()));
  Parcela lockedPlanted = plantedPlot({-1, 0, 0}, freshWheat());
  lockedPlanted.Desbloqueado = false;
  storePlot(lockedPlanted);
  startFarm();

  std::vector<std::string> planted;
  for (Parcela& p : farm_->GetParcelasConSemilla()) planted.push_back(p.PosicionSerializada);
  EXPECT_EQ(planted, (std::vector<std::string>{"0,0,0", "0,1,0", "0,2,0"}));

  // 4 columns of 13 green plots, 3 of them planted.
  int free = 0;
  bool plantedAhead = false;
  for (Parcela& p : farm_->GetParcelasSinSemilla()) {
    ++free;
    if (!plantedAhead) {
      // Planting the next free plot while walking: the walk tests it when it gets there.
      farm_->PlantarSemillaAutomatica({0, 4, 0}, 1);
      plantedAhead = true;
    }
    EXPECT_NE(p.PosicionSerializada, "0,4,0");
  }
  EXPECT_EQ(free, 4 * 13 - 3 - 1);
}

}  // namespace
}  // namespace game_test
