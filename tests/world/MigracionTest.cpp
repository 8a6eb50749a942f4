// The migration: free plantings of random crops on free unlocked plots at a fixed interval.
#include <gtest/gtest.h>

#include "world/Migracion.h"
#include "world/WorldEventTest.h"

namespace game_test {
namespace {

// Checks the plantings from two sides: alPlantar tells which cells were planted, and the store
// tells what was saved there.
class MigracionTest : public WorldEventTest {
 protected:
  Migracion& migracion() {
    return evento<Migracion>("Migracion", [this](Migracion& m, host::GameObject& visual) {
      m.migracionVisual = visual.ref();
      m.gestorParcelas = host::Handle<TileMap_plant_controler>(farm_);
      m.alPlantar = [this](const CellPos& c) { plantados_.push_back(c); };
    });
  }
  // Cells in the order they were planted, so the first is the planting at 0 s.
  std::vector<CellPos> plantados_;
};

TEST_F(MigracionTest, AMigrationPlantsTwoCropsOnFreeUnlockedPlotsAndSavesThem) {
  buildFarm();
  migracion();
  frames(1);
  // Odd amounts set just before the start, so that a charge in coins or water would show in the
  // last checks.
  setPlayer(123, 45);
  objeto_->setActive(true);
  EXPECT_TRUE(Migracion::migrando);
  EXPECT_TRUE(visual_->activeSelf());
  ASSERT_TRUE(framesUntil([&] { return !objeto_->activeSelf(); }, 100));
  EXPECT_FALSE(Migracion::migrando);
  EXPECT_FALSE(visual_->activeSelf());
  ASSERT_EQ(plantados_.size(), 2u) << "at 0 and 10 game seconds";
  // The first crop is still in its plot at 10 s, so the second planting must pick another one.
  EXPECT_NE(plantados_[0], plantados_[1]);
  for (const CellPos& c : plantados_) {
    EXPECT_GE(c.x, 0) << "only unlocked land (green from x = 0)";
    const std::optional<Parcela> stored = storedPlot(c);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->Libre);
    const std::optional<Semilla> seed = stored->GetSemillaPlantada();
    ASSERT_TRUE(seed);
    // Crop IDs count from 1, so the highest valid one equals the catalogue's size. The crop is
    // random, and only its range can be checked.
    EXPECT_GE(seed->ID, 1);
    EXPECT_LE(seed->ID, static_cast<int>(farm_->cultivos.size())) << "any crop of the catalogue";
    EXPECT_EQ(seed->Fase, 1);
  }
  EXPECT_EQ(missionProgress(2), 2) << "each planting counts for the planting mission";
  EXPECT_EQ(storedPlayer().Monedas, 123) << "free";
  EXPECT_EQ(storedPlayer().Agua, 45);
}

TEST_F(MigracionTest, AMigrationOverAFullFarmPlantsNothingButRunsItsLength) {
  // Fills the unlocked land alone, from x = 0 up. Plots at negative x stay without a crop, so
  // planting on locked land would also fail this test.
  for (int x = 0; x <= ParcelaMap::kMaxX; ++x)
    for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y) {
      Semilla s(2, "Default");
      storePlot(plantedPlot({x, y, 0}, s));
    }
  buildFarm();
  migracion();
  frames(1);
  objeto_->setActive(true);
  // One frame short of the 20 seconds: finding no free plot must not end the migration early.
  frames(19);
  EXPECT_TRUE(Migracion::migrando);
  ASSERT_TRUE(framesUntil([&] { return !objeto_->activeSelf(); }, 5));
  EXPECT_TRUE(plantados_.empty());
  EXPECT_EQ(missionProgress(2), 0);
}

TEST_F(MigracionTest, HidingTheMigrationStopsItAtOnce) {
  buildFarm();
  migracion();
  frames(1);
  objeto_->setActive(true);
  frames(2);
  objeto_->setActive(false);
  EXPECT_FALSE(Migracion::migrando);
  // Long enough to pass the 10 s mark, where the second planting would have come.
  frames(30);
  EXPECT_EQ(plantados_.size(), 1u) << "only the planting at 0 s";
}

}  // namespace
}  // namespace game_test
