// Store failures while the farm loads and acts, made with the store's fault seam: the real
// SQLite store fails at the chosen step.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "farm/FarmSceneTest.h"
#include "host/tilemap/Tilemap.h"
#include "store/StoreFaults.h"

namespace game_test {
namespace {

using store::StoreFaults;
using Type = host::PointerEvent::Type;

class FarmStoreFaultTest : public FarmSceneTest {
 protected:
  void TearDown() override {
    StoreFaults::Clear();
    FarmSceneTest::TearDown();
  }
  // The number of plot reads the loading makes before it reaches `cell` (x-major, y-minor).
  static int readsBefore(const CellPos& cell) {
    return (cell.x - ParcelaMap::kMinX) * static_cast<int>(ParcelaMap::kRows) + (cell.y - ParcelaMap::kMinY);
  }
  bool errorStartingWith(const std::string& start) const {
    const auto lines = errors();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  // A tap whose end meets a store armed just before it.
  template <class Arm>
  void tapWithFault(const CellPos& cell, Arm arm) {
    camera_->object().setPosition(plotMap_->cellCenter({cell.x, cell.y, cell.z}));
    pointer(Type::Down, screenOf(cell));
    frames(1);
    arm();
    pointer(Type::Up, screenOf(cell));
    frames(1);
    StoreFaults::Clear();
  }
  static Semilla ripeWheat() {
    Semilla s(1, "Default");
    s.Fase = 3;
    s.SeñalCosecharActiva = true;
    return s;
  }
};

TEST_F(FarmStoreFaultTest, APlotThatCouldNotBeReadPlaysOnButNeverReplacesTheStoredOne) {
  const CellPos cell{1, 1, 0};
  const Parcela stored = plantedPlot(cell, ripeWheat());
  storePlot(stored);
  StoreFaults::FailNext("Parcela.find", 1, readsBefore(cell));
  buildFarm();
  frames(1);
  StoreFaults::Clear();

  EXPECT_TRUE(farm_->ParcelaSinLeer(cell));
  EXPECT_FALSE(farm_->ParcelaSinLeer({1, 2, 0}));
  EXPECT_TRUE(errorStartingWith("Error al obtener la parcela: "));
  const auto warns = warnings();
  EXPECT_TRUE(std::any_of(warns.begin(), warns.end(), [](const std::string& w) { return w.find("1,1,0") != std::string::npos; }));
  const Parcela* live = farm_->parcelas.find(cell);
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->Libre);
  EXPECT_TRUE(live->Desbloqueado);  // green ground, as for a new plot
  EXPECT_FALSE(cropLayer_->hasTile({1, 1, 0}));

  // The farm plays on it (the player pays), but neither the action nor the growth saves
  // touch the stored record.
  farm_->CambiarSemilla(1);
  tapCell(cell);
  EXPECT_EQ(cropLayer_->tile({1, 1, 0}), wheat_[0]);
  EXPECT_EQ(storedPlayer().Monedas, 450);
  farm_->dbUpdateInterval = 1;
  frames(3);
  farm_->parcelas.find(cell)->Construyendo = true;  // even a countdown end would not save it
  farm_->parcelas.find(cell)->TiempoDesbloqueo = 1;
  frames(1);
  EXPECT_EQ(*storedPlot(cell), stored);

  // A later loading that reads it takes the stored plot back.
  farm_->InitializeParcelas();
  EXPECT_FALSE(farm_->ParcelaSinLeer(cell));
  EXPECT_EQ(*farm_->parcelas.find(cell), stored);
}

TEST_F(FarmStoreFaultTest, AnUnreadableCellOfAnEmptyStoreGetsNoRecordCreated) {
  StoreFaults::FailNext("Parcela.find", 1, readsBefore({-5, 3, 0}));
  startFarm();
  StoreFaults::Clear();
  EXPECT_FALSE(storedPlot({-5, 3, 0}));
  EXPECT_TRUE(storedPlot({-5, 2, 0}));
  EXPECT_TRUE(storedPlot({-5, 4, 0}));
}

// The player cannot be read: counting from a new player's 500 coins would overwrite the real
// ones, so the harvest waits and the crop stays ripe for the next tap.
TEST_F(FarmStoreFaultTest, AHarvestWaitsWhenThePlayerCannotBeRead) {
  const CellPos cell{1, 1, 0};
  storePlot(plantedPlot(cell, ripeWheat()));
  setPlayer(1000, 200);
  startFarm();
  tapWithFault(cell, [] { StoreFaults::FailNext("Player.find"); });
  EXPECT_EQ(storedPlayer().Monedas, 1000);
  EXPECT_EQ(liveSeed(cell)->Fase, 3);
  EXPECT_EQ(missionProgress(1), 0);
  EXPECT_EQ(storedPlayer().Experience, 0);

  tapCell(cell);
  EXPECT_EQ(storedPlayer().Monedas, 1030);
  EXPECT_TRUE(storedPlot(cell)->Libre);
}

struct PlayerReadCase {
  const char* name;
  int action;  // 0 water, 1 plant, 2 fertilize, 3 clear
};

void PrintTo(const PlayerReadCase& c, std::ostream* os) { *os << c.name; }

class PlayerReadFaultTest : public FarmStoreFaultTest, public ::testing::WithParamInterface<PlayerReadCase> {};

TEST_P(PlayerReadFaultTest, AnActionThatCannotReadThePlayerChangesNothing) {
  Semilla thirsty(1, "Default");
  thirsty.TiempoPasado = 70;
  Semilla withered(1, "Default");
  withered.Marchito = true;
  withered.Fase = -1;
  storePlot(plantedPlot({1, 1, 0}, thirsty));
  storePlot(plantedPlot({1, 2, 0}, withered));
  startFarm();
  farm_->celdaseleccionada = {2, 2, 0};
  farm_->planta = 1;
  StoreFaults::FailNext("Player.find");
  switch (GetParam().action) {
    case 0: farm_->RegarCultivo({1, 1, 0}); break;
    case 1: farm_->PlantarSemilla(); break;
    case 2: farm_->FertilizarParcela(1); break;
    default: tapWithFault({1, 2, 0}, [] { StoreFaults::FailNext("Player.find"); }); break;
  }
  StoreFaults::Clear();
  const Player p = storedPlayer();
  EXPECT_EQ(p.Monedas, 500);
  EXPECT_EQ(p.Agua, 200);
  EXPECT_EQ(liveSeed({1, 1, 0})->Fase, 1);
  EXPECT_TRUE(liveSeed({1, 2, 0})->Marchito);
  EXPECT_TRUE(farm_->parcelas.find({2, 2, 0})->Libre);
  EXPECT_EQ(farm_->parcelas.find({2, 2, 0})->FertilizanteId, 0);
  EXPECT_EQ(missionProgress(2), 0);
}

INSTANTIATE_TEST_SUITE_P(Acciones, PlayerReadFaultTest,
                         ::testing::Values(PlayerReadCase{"regar", 0}, PlayerReadCase{"plantar", 1},
                                           PlayerReadCase{"fertilizar", 2}, PlayerReadCase{"limpiar", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A step of a harvest or a planting fails: the whole action is undone, in the store and on the
// farm (the crop, the coins, the mission), and the failure is logged as before.
struct FailedStepCase {
  const char* name;
  bool harvest;      // else a planting on a free plot
  const char* step;  // the store step that fails
  const char* line;  // the error line it writes
};

void PrintTo(const FailedStepCase& c, std::ostream* os) { *os << c.name; }

class FailedStepTest : public FarmStoreFaultTest, public ::testing::WithParamInterface<FailedStepCase> {};

TEST_P(FailedStepTest, UndoesTheWholeAction) {
  const FailedStepCase& c = GetParam();
  const CellPos cell = c.harvest ? CellPos{1, 1, 0} : CellPos{0, 0, 0};
  if (c.harvest) storePlot(plantedPlot(cell, ripeWheat()));
  startFarm();
  const Parcela before = *farm_->parcelas.find(cell);
  const host::Tile tileBefore = cropLayer_->tile({cell.x, cell.y, 0});
  farm_->CambiarSemilla(1);
  const char* step = c.step;
  tapWithFault(cell, [step] { StoreFaults::FailNext(step); });
  EXPECT_TRUE(errorStartingWith(c.line));
  EXPECT_EQ(storedPlayer().Monedas, 500);
  EXPECT_EQ(storedPlayer().Experience, 0);
  EXPECT_EQ(missionProgress(1), 0);
  EXPECT_EQ(missionProgress(2), 0);
  EXPECT_EQ(*farm_->parcelas.find(cell), before);
  EXPECT_EQ(cropLayer_->tile({cell.x, cell.y, 0}), tileBefore);
  EXPECT_EQ(storedPlot(cell)->Libre, before.Libre);
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, FailedStepTest,
    ::testing::Values(FailedStepCase{"CosechaSinParcela", true, "Parcela.upsert", "Error al guardar la parcela: "},
                      FailedStepCase{"CosechaSinMision", true, "Mision.upsert", "Error al guardar la misión: "},
                      FailedStepCase{"SiembraSinMision", false, "Mision.upsert", "Error al guardar la misión: "},
                      FailedStepCase{"SiembraSinMonedas", false, "Player.upsert", "Error al guardar el jugador: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmStoreFaultTest, AFailedGrowthSaveIsLoggedAndTheNextOneCatchesUp) {
  const CellPos cell{0, 0, 0};
  storePlot(plantedPlot(cell, Semilla(1, "Default")));
  buildFarm();
  farm_->dbUpdateInterval = 5;
  frames(1);  // the loading saves the new plots; the fault is for the growth save
  StoreFaults::FailNext("Parcela.upsert");
  frames(4);
  EXPECT_TRUE(errorStartingWith("Error al guardar parcelas: "));
  EXPECT_EQ(storedPlot(cell)->GetSemillaPlantada()->TiempoPasado, 0.0f);
  frames(5);
  EXPECT_EQ(storedPlot(cell)->GetSemillaPlantada()->TiempoPasado, 9.0f);
}

}  // namespace
}  // namespace game_test
