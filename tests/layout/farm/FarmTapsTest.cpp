// Every tap counts on the farm: a tap beside a plot's panel also acts on what it lands on, a
// level-up never swallows the next tap and its banner stays to be read, a tap on a sign's
// picture acts on the sign's own crop, and a drag that starts on a crop tends every plot it
// crosses while one that starts on open ground pans.
#include <gtest/gtest.h>

#include <string>

#include "FarmSceneFixture.h"
#include "farm/TileMap_plant_controler.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "shell/UIManager.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "support/CaseNames.h"

namespace {

using layout_test::FarmSceneFixture;

enum class Crop { Free, Thirsty, Ripe, Withered };

// A carrot (four phases, 600 game seconds each) in the given state, stored before the start.
void store(CellPos cell, Crop crop) {
  if (crop == Crop::Free) return;
  Semilla s(1, "Default");
  if (crop == Crop::Thirsty) s.TiempoPasado = 600;
  if (crop == Crop::Ripe) s.Fase = 4;
  if (crop == Crop::Withered) {
    s.Marchito = true;
    s.Fase = -1;
  }
  (void)ParcelaRepository::Instance().PlantarSemilla(cell, s);
}

class FarmTaps : public FarmSceneFixture {
 protected:
  std::string at(host::Vec2 p) const {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
  }
  host::Vec2 plot(int x, int y) const { return *engine->cellToScreen("MapaParcelas", x, y); }
  // One finger from `from` to `to` in `steps` moves, a frame each, then lifted.
  void drag(host::Vec2 from, host::Vec2 to, int steps = 12) {
    std::string s = "touch 0 began " + at(from) + "\nframes 1\n";
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      s += "touch 0 moved " + at(from + (to - from) * t) + "\nframes 1\n";
    }
    s += "touch 0 ended " + at(to) + "\nframes 1\n";
    run(s);
  }
  host::Vec3 cameraAt() const { return engine->mainCamera()->object().position(); }
};

struct BesideCase {
  const char* what;
  Crop crop;  // what lies at (-1, -1), where the tap beside the panel lands
};
void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.what; }

class FarmTapBesideThePanel : public FarmTaps, public ::testing::WithParamInterface<BesideCase> {};

// The panel is about (-2, -2); the tap lands on (-1, -1), in sight beside it.
TEST_P(FarmTapBesideThePanel, ClosesItAndDoesWhatTheTapDoesOnThePlot) {
  const BesideCase& c = GetParam();
  store(CellPos{-1, -1, 0}, c.crop);
  build();
  frames(2);
  tapPlot(-2, -2);
  ASSERT_TRUE(shown("PanelPlantarOFertilizar"));
  const int coins = storedPlayer()->Monedas, water = storedPlayer()->Agua;
  tapPlot(-1, -1);
  frames(2);
  switch (c.crop) {
    case Crop::Free:
      EXPECT_TRUE(shown("PanelPlantarOFertilizar")) << "opened again, for the plot tapped";
      EXPECT_EQ(farm().celdaseleccionada, (CellPos{-1, -1, 0}));
      break;
    case Crop::Thirsty:
      EXPECT_EQ(liveSeed(-1, -1)->Fase, 2);
      EXPECT_EQ(storedPlayer()->Agua, water - 5);
      break;
    case Crop::Ripe:
      EXPECT_FALSE(liveSeed(-1, -1));
      EXPECT_EQ(storedPlayer()->Monedas, coins + 25);
      break;
    case Crop::Withered:
      EXPECT_FALSE(liveSeed(-1, -1));
      EXPECT_EQ(storedPlayer()->Monedas, coins + 5);
      break;
  }
  if (c.crop != Crop::Free) {
    EXPECT_FALSE(shown("PanelPlantarOFertilizar"));
    EXPECT_FALSE(UIManager::BlockMovement);
  }
}

INSTANTIATE_TEST_SUITE_P(Plots, FarmTapBesideThePanel,
                         ::testing::Values(BesideCase{"on a free plot", Crop::Free},
                                           BesideCase{"on a thirsty crop", Crop::Thirsty},
                                           BesideCase{"on a ripe crop", Crop::Ripe},
                                           BesideCase{"on a withered crop", Crop::Withered}),
                         testing_support::ByPrint());

// The harvest that comes 0.35 s after a level-up harvests, and the banner stays to be read: a
// tap beside it in its first two seconds goes to the farm only; after them it also closes it.
TEST_F(FarmTaps, ALevelUpNeverSwallowsTheNextTapAndItsBannerStaysTwoSeconds) {
  PlayerEntityRepository& players = PlayerEntityRepository::Instance();
  (void)players.GetOrCreatePlayer();
  players.SavePlayerExperience(90, PlayerEntityRepository::DefaultPlayerId);
  store(CellPos{-2, -2, 0}, Crop::Ripe);
  store(CellPos{0, -2, 0}, Crop::Ripe);
  build();
  frames(2);
  tapPlot(-2, -2);
  ASSERT_TRUE(shown("PanelNivel"));
  EXPECT_FALSE(UIManager::IsUIOpen) << "a banner, not a screen over the farm";
  EXPECT_FALSE(UIManager::BlockMovement);
  run("seconds 0.35");
  tapPlot(0, -2);
  EXPECT_FALSE(liveSeed(0, -2)) << "harvested";
  EXPECT_TRUE(shown("PanelNivel"));
  run("seconds 1.8");
  run("tap 1230 430\nframes 1");  // the meadow at the right
  EXPECT_FALSE(shown("PanelNivel")) << "closed by a tap beside it after two seconds";
  tapPlot(-1, -1);
  EXPECT_TRUE(shown("PanelPlantarOFertilizar")) << "and the farm answers as ever";
}

// A thirsty crop's drop stands over the plot behind it: a tap on the drop waters the crop the
// drop belongs to, not the one under the drop.
TEST_F(FarmTaps, ATapOnASignsPictureActsOnTheSignsOwnCrop) {
  store(CellPos{-2, -1, 0}, Crop::Thirsty);
  Semilla growing(1, "Default");
  (void)ParcelaRepository::Instance().PlantarSemilla(CellPos{-1, 0, 0}, growing);
  build();
  frames(2);
  tapSign(-2, -1);
  EXPECT_EQ(liveSeed(-2, -1)->Fase, 2) << "the drop's own crop is watered";
  EXPECT_EQ(liveSeed(-1, 0)->Fase, 1);
  EXPECT_EQ(text("AvisoParcela"), "") << "no \"Falta\" of the crop under the drop";
}

// The basket of the ripe crop at (-1, 0) hangs over (0, 1), locked land for sale: the tap on it
// harvests and opens no land panel over the farm.
TEST_F(FarmTaps, ATapOnASignOverLockedLandIsTheCropsAlone) {
  store(CellPos{-1, 0, 0}, Crop::Ripe);
  build();
  frames(2);
  const int coins = storedPlayer()->Monedas;
  tapSign(-1, 0);
  frames(2);
  EXPECT_FALSE(liveSeed(-1, 0)) << "harvested";
  EXPECT_EQ(storedPlayer()->Monedas, coins + 25);
  EXPECT_FALSE(shown("PanelDesbloqueo"));
  EXPECT_FALSE(UIManager::BlockMovement);
}

// One drag along the row y = -2 tends each plot once, each as its own action.
TEST_F(FarmTaps, ADragThatStartsOnACropTendsEveryPlotItCrossesAndMovesNoCamera) {
  store(CellPos{-3, -2, 0}, Crop::Thirsty);
  store(CellPos{-2, -2, 0}, Crop::Ripe);
  store(CellPos{-1, -2, 0}, Crop::Withered);
  store(CellPos{0, -2, 0}, Crop::Thirsty);
  build();
  frames(2);
  const host::Vec3 camera = cameraAt();
  const int coins = storedPlayer()->Monedas, water = storedPlayer()->Agua;
  drag(plot(-3, -2), plot(0, -2));
  EXPECT_EQ(liveSeed(-3, -2)->Fase, 2);
  EXPECT_FALSE(liveSeed(-2, -2));
  EXPECT_FALSE(liveSeed(-1, -2));
  EXPECT_EQ(liveSeed(0, -2)->Fase, 2);
  EXPECT_EQ(storedPlayer()->Monedas, coins + 25 + 5);
  EXPECT_EQ(storedPlayer()->Agua, water - 10);
  EXPECT_EQ(storedPlot(-3, -2)->GetSemillaPlantada()->Fase, 2) << "each plot saved";
  EXPECT_EQ(cameraAt().x, camera.x);
  EXPECT_EQ(cameraAt().y, camera.y);
  EXPECT_FALSE(shown("PanelPlantarOFertilizar")) << "the end of the drag is no tap";
}

TEST_F(FarmTaps, WithoutWaterADragStopsWateringAndStillHarvests) {
  store(CellPos{-3, -2, 0}, Crop::Thirsty);
  store(CellPos{-2, -2, 0}, Crop::Thirsty);
  store(CellPos{-1, -2, 0}, Crop::Ripe);
  PlayerEntityRepository& players = PlayerEntityRepository::Instance();
  (void)players.GetOrCreatePlayer();
  players.SavePlayerAgua(5, PlayerEntityRepository::DefaultPlayerId);
  build();
  frames(2);
  drag(plot(-3, -2), plot(-1, -2));
  EXPECT_EQ(liveSeed(-3, -2)->Fase, 2);
  EXPECT_EQ(liveSeed(-2, -2)->Fase, 1) << "refused: the water is gone";
  EXPECT_EQ(storedPlayer()->Agua, 0);
  EXPECT_FALSE(liveSeed(-1, -2)) << "harvested all the same";
  EXPECT_TRUE(shown("CartelAvisoAgua"));
}

TEST_F(FarmTaps, ADragThatStartsOnOpenGroundPansAndTendsNothing) {
  store(CellPos{-2, -2, 0}, Crop::Ripe);
  build();
  frames(2);
  platform->inject(host::Key::ZoomIn);  // closer in, so the camera has room to move
  frames(1);
  const host::Vec3 camera = cameraAt();
  drag(plot(1, 1), plot(1, 1) + host::Vec2{-300, 0});  // a free plot under no sign
  EXPECT_NE(cameraAt().x, camera.x);
  EXPECT_TRUE(liveSeed(-2, -2)) << "a pan harvests nothing";
}

}  // namespace
