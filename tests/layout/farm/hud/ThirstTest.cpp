// Thirst that never surprises: the first steps say when a crop asks for water, how long it then
// waits before it withers and how many plots the well keeps watered, and those figures hold on
// the farm; a crop that starts asking is heard; the help line warns before the water runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "farm/TileMap_plant_controler.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/farm/hud/FirstStepsGuide.h"
#include "store/PlayerEntityRepository.h"
#include "support/CaseNames.h"
#include "world/Sequia.h"

namespace layout_test {
namespace {

using layout::farm::FirstStepsGuide;
using Paso = GuiaPrimerosPasos::Paso;

// The eight plots a new farm starts with, in the order a player sweeps them.
constexpr int kPlots[8][2] = {{-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, -2}, {-1, -1}, {-1, 0}, {-1, 1}};

class Thirst : public FarmSceneFixture {
 protected:
  static void storeWater(int water) {
    PlayerEntityRepository& players = PlayerEntityRepository::Instance();
    (void)players.GetOrCreatePlayer();
    players.SavePlayerAgua(water, PlayerEntityRepository::DefaultPlayerId);
  }
  // Plants carrots on the first `n` plots: the picker for the first, planting mode for the rest.
  void plantCarrots(int n) {
    plantThroughPicker(kPlots[0][0], kPlots[0][1], "BotonZanahoria");
    for (int i = 1; i < n; ++i) {
      tapPlot(kPlots[i][0], kPlots[i][1]);
      frames(1);
    }
    press("BotonTerminarPlantar");
  }
  int chimes() const {
    const std::vector<std::string> s = soundsPlayed();
    return static_cast<int>(std::count(s.begin(), s.end(), std::string("pide_agua")));
  }
};

TEST(ThirstLines, TheFirstStepsTellWhenItAsksHowLongItWaitsAndHowManyPlotsTheWellWaters) {
  const FirstStepsGuide::ThirstFigures t = FirstStepsGuide::CarrotThirst();
  EXPECT_EQ(FirstStepsGuide::Line(Paso::Crecer), "Crece: pedirá agua en " + std::to_string(t.asksAfter) +
                                                     " s. El pozo da agua para unas " +
                                                     std::to_string(t.plotsTheWellWaters) + " parcelas.");
  EXPECT_EQ(FirstStepsGuide::Line(Paso::Regar),
            "Pide agua: riégalo antes de " + std::to_string(t.withersAfter) + " s o se secará.");
  EXPECT_GT(t.asksAfter, 0);
  EXPECT_GT(t.withersAfter, 0);
  EXPECT_GT(t.plotsTheWellWaters, 0);
}

TEST_F(Thirst, ACarrotAsksAndWithersWhenTheFirstStepsSay) {
  const FirstStepsGuide::ThirstFigures t = FirstStepsGuide::CarrotThirst();
  build();
  frames(2);
  plantCarrots(1);
  run("seconds " + std::to_string(t.asksAfter - 0.2));
  EXPECT_FALSE(liveSeed(-2, -2)->SeñalAguaActiva) << "not before the line says";
  run("seconds 0.4");
  EXPECT_TRUE(liveSeed(-2, -2)->SeñalAguaActiva);
  run("seconds " + std::to_string(t.withersAfter - 0.4));
  EXPECT_FALSE(liveSeed(-2, -2)->Marchito) << "the line never promises more time than there is";
  run("seconds 1.5");
  EXPECT_TRUE(liveSeed(-2, -2)->Marchito) << "and not much less either";
}

// With no water of their own, as many carrots as the line says, watered only from the well
// (used whenever it is ready) and replanted as they ripen, never go dry. (One more does not
// either, in practice: a crop that waits for water stops growing and drinks later, so the line's
// figure, worked out for crops that never wait, is the safe one.)
TEST_F(Thirst, TheWellKeepsAsManyCarrotsWateredAsTheFirstStepsSay) {
  const int n = FirstStepsGuide::CarrotThirst().plotsTheWellWaters;
  storeWater(0);
  build();
  frames(2);
  plantCarrots(n);
  int dry = 0;
  for (int second = 0; second < 300; ++second) {
    if (shown("AguaAble")) press("Pozo");
    for (int i = 0; i < n; ++i) {
      const std::optional<Semilla> seed = liveSeed(kPlots[i][0], kPlots[i][1]);
      if (!seed) continue;
      if (seed->Marchito) ++dry;
      if (seed->Marchito || seed->Fase >= 4) {
        tapPlot(kPlots[i][0], kPlots[i][1]);  // clear or harvest, and plant again
        frames(2);
        if (shown("PanelNivel")) {
          press("BotonCerrarNivel");
          frames(2);
        }
        plantThroughPicker(kPlots[i][0], kPlots[i][1], "BotonZanahoria");
        press("BotonTerminarPlantar");
      } else if (seed->SeñalAguaActiva && storedPlayer()->Agua >= 5) {
        tapPlot(kPlots[i][0], kPlots[i][1]);
      }
    }
    run("seconds 1");
  }
  EXPECT_EQ(dry, 0);
}

TEST_F(Thirst, ACropThatStartsAskingIsHeardOnceAndASweepOfThemOnce) {
  build();
  frames(2);
  plantCarrots(1);
  run("seconds 9");
  EXPECT_EQ(chimes(), 0);
  run("seconds 1.5");
  EXPECT_EQ(chimes(), 1);
  run("seconds 3");
  EXPECT_EQ(chimes(), 1) << "it asks once, however long it waits";

  // Seven more planted in one sweep start asking within a second of each other: one call.
  plantThroughPicker(kPlots[1][0], kPlots[1][1], "BotonZanahoria");
  for (int i = 2; i < 8; ++i) {
    tapPlot(kPlots[i][0], kPlots[i][1]);
    frames(1);
  }
  press("BotonTerminarPlantar");
  run("seconds 11");
  EXPECT_EQ(chimes(), 2);
}

TEST_F(Thirst, AFarmRestartedWithThirstyCropsMakesNoCallForThem) {
  build();
  frames(2);
  plantCarrots(2);
  run("seconds 12");
  ASSERT_EQ(chimes(), 1);
  closeGame();
  build();
  run("seconds 2");
  EXPECT_EQ(chimes(), 0) << "the signs a load restores were heard already";
  EXPECT_TRUE(liveSeed(-2, -2)->SeñalAguaActiva);
}

// The help line's warning against the crops in the ground and the water left.
struct WarningCase {
  const char* name;
  int carrots, water;
  bool drought;
  const char* line;  // the help line once they grow; nullptr: anything but the warning
};
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class ThirstWarning : public Thirst, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(ThirstWarning, TellsHowLongTheWaterLastsBeforeItIsGone) {
  const WarningCase& c = GetParam();
  storeWater(c.water);
  build();
  frames(2);
  plantCarrots(c.carrots);
  Sequia::sequia = c.drought;
  run("seconds 1");
  const std::string line = text("AyudaGranja");
  if (c.line)
    EXPECT_EQ(line, c.line);
  else
    EXPECT_EQ(line.find("se acaba"), std::string::npos) << line;
}

// A carrot drinks 5 water every 10 s (10 in a drought).
INSTANTIATE_TEST_SUITE_P(Farms, ThirstWarning,
                         ::testing::Values(WarningCase{"EightCarrotsOnANewFarm", 8, 200, false,
                                                       "El agua se acaba en 50 s a este ritmo: usa el pozo."},
                                           WarningCase{"TwoCarrotsOnANewFarm", 2, 200, false, nullptr},
                                           WarningCase{"FourCarrotsWithLittleWater", 4, 100, false,
                                                       "El agua se acaba en 50 s a este ritmo: usa el pozo."},
                                           WarningCase{"ADroughtDoublesTheRate", 4, 200, true,
                                                       "El agua se acaba en 50 s a este ritmo: usa el pozo."},
                                           WarningCase{"JustOverAMinuteLeft", 4, 125, false, nullptr}),
                         testing_support::ByPrint());

}  // namespace
}  // namespace layout_test
