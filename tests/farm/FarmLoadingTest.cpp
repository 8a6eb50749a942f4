// Loading the grid from the store: new records, restored tiles, signs and effects, reloading.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "farm/FarmSceneTest.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "store/ParcelaRepository.h"

namespace game_test {
namespace {

using FarmLoadingTest = FarmSceneTest;

// The green part is the four columns x 0 to 3, as buildFarm paints them, so 4 * 13 = 52 plots
// start unlocked and the other 91 locked.
TEST_F(FarmLoadingTest, AnEmptyStoreGetsEveryPlotOfTheGridUnlockedExactlyWhereTheGroundIsGreen) {
  startFarm();
  // The grid runs from x -7 to 3 and y -6 to 6: 11 columns of 13 rows make 143 plots.
  EXPECT_EQ(farm_->parcelas.size(), 143u);
  EXPECT_EQ(ParcelaRepository::Instance().GetAllParcelas().size(), 143u);
  for (int x = -7; x <= 3; ++x) {
    for (int y = -6; y <= 6; ++y) {
      const std::optional<Parcela> stored = storedPlot({x, y, 0});
      ASSERT_TRUE(stored) << x << "," << y;
      EXPECT_EQ(stored->Desbloqueado, x >= 0) << x << "," << y;
      EXPECT_TRUE(stored->Libre);
      // The live plot and its record must be equal in every compared field, so a new plot is saved
      // just as the farm holds it.
      EXPECT_EQ(*stored, *farm_->parcelas.find({x, y, 0}));
    }
  }
  EXPECT_EQ(cropLayer_->tileCount(), 0u);
  EXPECT_EQ(host::Time::scale(), 60.0f);  // the farm runs one game minute per real second
}

// One cell is tried beyond each of the four edges, and one inside them but on another z, since the
// grid is the plane z = 0.
TEST_F(FarmLoadingTest, CellsOutsideTheGridAreNeitherLoadedNorTapped) {
  startFarm();
  for (const CellPos cell : {CellPos{-8, 0, 0}, CellPos{4, 0, 0}, CellPos{0, -7, 0}, CellPos{0, 7, 0}, CellPos{0, 0, 1}})
    EXPECT_EQ(farm_->parcelas.find(cell), nullptr);
  // Painted green and with a seed chosen, the cell looks like an unlocked plot; just its position
  // outside the grid keeps the tap from planting. A planted wheat would show as 450 coins instead
  // of 500.
  plotMap_->setTile({4, 0, 0}, green_);
  farm_->planta = 1;
  tapCell({4, 0, 0});
  EXPECT_FALSE(storedPlot({4, 0, 0}));
  EXPECT_EQ(storedPlayer().Monedas, 500);
}

// One stored state of a wheat crop and what the crop layer and the signs must show for it after
// the first frame.
struct RestoreCase {
  const char* name;
  Semilla semilla;
  int expectedTileIndex;  // into the wheat phases; -1: the withered tile
  const char* expectedSign;  // nullptr: no sign
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

// The phase counts from 1 while the tiles count from 0, so a crop in phase 2 shows wheat_[1]. A
// withered crop carries phase -1 along with its flag.
Semilla wheat(int fase, float tiempo, bool marchito = false) {
  Semilla s(1, "Default");
  s.Fase = fase;
  s.TiempoPasado = tiempo;
  s.Marchito = marchito;
  return s;
}

class RestoreTest : public FarmSceneTest, public ::testing::WithParamInterface<RestoreCase> {};

// The plot is stored before the farm is built because the loading reads the store. The single
// frame also runs a growth step, so each case has to stay in its state for one more game second.
TEST_P(RestoreTest, AStoredCropGetsItsTileAndItsSignBack) {
  const RestoreCase& c = GetParam();
  const CellPos cell{1, 2, 0};
  storePlot(plantedPlot(cell, c.semilla));
  buildFarm();
  frames(1);
  // The index is converted to an unsigned type in the second branch only, so the -1 of the
  // withered case never reaches the vector.
  const host::Tile expected = c.expectedTileIndex < 0 ? withered_ : wheat_[static_cast<std::size_t>(c.expectedTileIndex)];
  EXPECT_EQ(cropLayer_->tile({1, 2, 0}), expected);
  const std::vector<std::string> signs = signNamesOver(cell);
  if (c.expectedSign)
    EXPECT_EQ(signs, std::vector<std::string>{c.expectedSign});
  else
    EXPECT_TRUE(signs.empty());
}

// The thirsty and ripe cases have their sign flag already set, so the growth step adds no second
// sign to the one the loading shows. The thirsty crop at 70 s is past its 60 s phase but far from
// withering at 1060 s.
INSTANTIATE_TEST_SUITE_P(
    Estados, RestoreTest,
    ::testing::Values(RestoreCase{"growing", wheat(2, 10), 1, nullptr},
                      RestoreCase{"thirsty", [] { Semilla s = wheat(1, 70); s.SeñalAguaActiva = true; return s; }(), 0,
                                  "SeñalAgua"},
                      RestoreCase{"ripe", [] { Semilla s = wheat(3, 0); s.SeñalCosecharActiva = true; return s; }(), 2,
                                  "SeñalCosechar"},
                      RestoreCase{"withered", wheat(-1, 1200, true), -1, "SeñalMarchito"}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither plot has a crop, so the effect has to come from the fertilizer alone. The two
// fertilizers use different templates, and 3000 game seconds leave plenty after one frame.
TEST_F(FarmLoadingTest, AFertilizedPlotGetsItsEffectBackEvenWhenFree) {
  Parcela uno({0, 0, 0});
  uno.Fertilizar(1, 1.5f, 3000);
  Parcela dos({1, 0, 0});
  dos.Fertilizar(2, 2.0f, 3000);
  storePlot(uno);
  storePlot(dos);
  buildFarm();
  frames(1);
  EXPECT_EQ(taggedAt("Particula", {0, 0, 0}), 1);
  EXPECT_EQ(taggedAt("Particula", {1, 0, 0}), 1);
  EXPECT_EQ(countInfo("Cargando feliciante"), 2);
  EXPECT_EQ(cropLayer_->tileCount(), 0u);
}

// The plot says it is taken but its seed text was never set, a state in which neither the loading,
// the growth step nor a tap has anything to work on.
TEST_F(FarmLoadingTest, APlotMarkedPlantedWithoutASeedIsLeftAloneAndLeftOutOfTheGrowthSave) {
  Parcela sinSemilla({1, 1, 0});
  sinSemilla.Libre = false;
  storePlot(sinSemilla);
  startFarm();
  EXPECT_EQ(cropLayer_->tileCount(), 0u);
  EXPECT_EQ(signsOver({1, 1, 0}), 0);
  // With an interval of one game second the growth save is due on every frame, so the plot gets
  // several chances to be overwritten before the comparison.
  farm_->dbUpdateInterval = 1;
  frames(3);
  tapCell({1, 1, 0});  // nothing to do on it
  EXPECT_EQ(*storedPlot({1, 1, 0}), sinSemilla);
  EXPECT_EQ(storedPlayer().Monedas, 500);
}

// A construction that starts reloads the grid: the crops keep the growth they had (it is
// saved first, not set back to the last periodic save) and each sign and effect shows once.
TEST_F(FarmLoadingTest, ReloadingKeepsTheLiveGrowthAndShowsEachSignAndEffectOnce) {
  const CellPos cell{2, 2, 0}, thirsty{1, 1, 0};
  storePlot(plantedPlot(cell, wheat(1, 0)));
  Semilla asksForWater = wheat(1, 70);
  asksForWater.SeñalAguaActiva = true;
  Parcela fertilized = plantedPlot(thirsty, asksForWater);
  fertilized.Fertilizar(1, 1.5f, 6000);
  storePlot(fertilized);
  startFarm();
  frames(20);
  // One frame from startFarm and 20 more make 21 game seconds. That is below the usual save
  // interval of 100, so the store still holds 0 when the reload begins.
  EXPECT_FLOAT_EQ(liveSeed(cell)->TiempoPasado, 21.0f);
  ASSERT_EQ(signsOver(thirsty), 1);
  ASSERT_EQ(taggedAt("Particula", thirsty), 1);

  farm_->InitializeParcelas();
  frames(1);  // the replaced signs go at the end of the frame
  // The reload resumes from 21 and the next frame adds one. Had it read the old record, the crop
  // would be at 1 here.
  EXPECT_FLOAT_EQ(liveSeed(cell)->TiempoPasado, 22.0f);
  // The record has the 21 written by the reload itself; the frame after it has not been saved.
  EXPECT_FLOAT_EQ(storedPlot(cell)->GetSemillaPlantada()->TiempoPasado, 21.0f);
  EXPECT_EQ(signsOver(thirsty), 1);
  EXPECT_EQ(taggedAt("Particula", thirsty), 1);
  EXPECT_EQ(cropLayer_->tile({2, 2, 0}), wheat_[0]);
}

// A ripe crop stored without its harvest sign flag: the loading shows one sign, the first
// growth step a second one; the harvest removes both.
TEST_F(FarmLoadingTest, ARipeCropCanCarryTwoHarvestSignsWhichTheHarvestRemovesTogether) {
  const CellPos cell{1, 1, 0};
  // The seed helper leaves SeñalCosecharActiva false, and that is what makes the growth step show
  // its own sign on top of the loaded one.
  storePlot(plantedPlot(cell, wheat(3, 0)));
  buildFarm();
  frames(1);
  EXPECT_EQ(signsOver(cell), 2);
  EXPECT_EQ(countInfo("www"), 1);
  frames(5);
  EXPECT_EQ(signsOver(cell), 2);  // shown once by the growth step, not every frame
  tapCell(cell);
  EXPECT_EQ(signsOver(cell), 0);
  EXPECT_TRUE(storedPlot(cell)->Libre);
}

// Two kinds of damage: a seed text cut off in the middle, which cannot be parsed, and a
// well-formed seed whose ID 99 matches none of the crops 1 to 3. Both have to survive in the store
// unchanged, even with saves and taps.
TEST_F(FarmLoadingTest, ADamagedSeedIsLoggedOnceAndKeptAsStored) {
  const CellPos cell{1, 1, 0};
  Parcela danada(cell);
  danada.Libre = false;
  danada.SemillaPlantadaJson = "{\"ID\":1,\"Fase\":";
  Parcela desconocida({1, 2, 0});
  desconocida.Libre = false;
  desconocida.SetSemillaPlantada(Semilla(99, "Default"));
  storePlot(danada);
  storePlot(desconocida);
  // buildFarm is used instead of startFarm because startFarm clears the log after the first frame,
  // and the errors of the loading would be lost.
  buildFarm();
  farm_->dbUpdateInterval = 1;
  // Five frames with a save due on each would repeat the error if it were logged at every reading,
  // so a count of 1 shows that it is reported once per plot.
  frames(5);
  tapCell(cell);
  tapCell({1, 2, 0});
  const auto errs = errors();
  EXPECT_EQ(std::count_if(errs.begin(), errs.end(),
                          [](const std::string& e) { return e.rfind("La semilla de la parcela 1,1,0", 0) == 0; }),
            1);
  EXPECT_EQ(std::count_if(errs.begin(), errs.end(),
                          [](const std::string& e) { return e.rfind("La semilla de la parcela 1,2,0", 0) == 0; }),
            1);
  EXPECT_EQ(storedPlot(cell)->SemillaPlantadaJson, danada.SemillaPlantadaJson);
  EXPECT_EQ(storedPlot({1, 2, 0})->SemillaPlantadaJson, desconocida.SemillaPlantadaJson);
  EXPECT_EQ(storedPlayer().Monedas, 500);
}

TEST_F(FarmLoadingTest, WithoutThePlotMapNothingIsLoadedOrSaved) {
  buildFarm();
  // buildFarm runs no frame, so the map is already gone when the farm gets its first one.
  farm_->tilemap = {};
  frames(2);
  EXPECT_EQ(farm_->parcelas.size(), 0u);
  EXPECT_TRUE(ParcelaRepository::Instance().GetAllParcelas().empty());
  EXPECT_FALSE(errors().empty());
}

}  // namespace
}  // namespace game_test
