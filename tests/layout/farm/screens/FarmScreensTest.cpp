// The screens over the farm: each one that sets the screen flags has ways back that clear them
// and give the map back; the pause screen stops game time; the panels keep the chosen plot in
// sight; planting mode shows itself and ends with its button.
#include <gtest/gtest.h>

#include <fstream>

#include "farm/CurrentPlant.h"
#include "farm/TileMap_plant_controler.h"
#include "host/time/Time.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"
#include "progression/LevelUpUI.h"
#include "shell/UIManager.h"
#include "support/CaseNames.h"

namespace {

using layout_test::FarmSceneFixture;

constexpr const char* kBack = "<back key>";
constexpr const char* kOpenPanel = "tap-cell MapaParcelas -2 -2";
constexpr const char* kOpenSeeds = "tap-cell MapaParcelas -2 -2\npress BotonPlantar";
constexpr const char* kOpenFertilizers = "tap-cell MapaParcelas -2 -2\npress BotonFertilizar";
// The meadow at the right, beside every panel: a tap there closes the panel and, landing on
// grass, does nothing else (a tap beside a panel on a plot acts on that plot: FarmTapsTest).
constexpr const char* kTapBeside = "tap 1230 430";

enum class Before { NewFarm, UnreadableSave };

struct WayBack {
  const char* what;
  Before before;
  const char* open;    // script that opens the screen
  const char* screen;  // the object that shows
  const char* close;   // script that closes it, or kBack
};

void PrintTo(const WayBack& c, std::ostream* os) { *os << c.what; }

class FarmWayBack : public FarmSceneFixture, public ::testing::WithParamInterface<WayBack> {
 protected:
  void arrange(Before before) {
    if (before == Before::UnreadableSave) {
      std::ofstream(data.path() / "GameData.db") << "esto no es una partida guardada";
    }
  }
  void open(const WayBack& w) { run(w.open); }
  void close(const WayBack& w) {
    if (std::string(w.close) == kBack) {
      platform->inject(host::Key::Back);
      frames(1);
    } else {
      run(w.close);
    }
  }
};

TEST_P(FarmWayBack, ClosesTheScreenClearsTheFlagsAndTheMapAnswersAgain) {
  const WayBack& w = GetParam();
  arrange(w.before);
  build();
  frames(2);
  open(w);
  ASSERT_TRUE(shown(w.screen)) << w.what;
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);

  close(w);
  frames(2);  // the flags clear 0.1 game seconds later
  EXPECT_FALSE(shown(w.screen));
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_FALSE(UIManager::BlockMovement);

  // The map answers: a free plot opens the panel, or in planting mode gets planted.
  tapPlot(-1, 1);
  EXPECT_TRUE(shown("PanelPlantarOFertilizar") || liveSeed(-1, 1)) << "the map stays blocked after " << w.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FarmWayBack,
    ::testing::Values(
        WayBack{"the panel's close button", Before::NewFarm, kOpenPanel, "PanelPlantarOFertilizar",
                "press BotonCerrarPanel"},
        WayBack{"a tap beside the panel", Before::NewFarm, kOpenPanel, "PanelPlantarOFertilizar", kTapBeside},
        WayBack{"the back key on the panel", Before::NewFarm, kOpenPanel, "PanelPlantarOFertilizar", kBack},
        WayBack{"the seed picker's close button", Before::NewFarm, kOpenSeeds, "SeleccionadorSemilla",
                "press BotonCerrarSemillas"},
        WayBack{"a tap beside the seed picker", Before::NewFarm, kOpenSeeds, "SeleccionadorSemilla", kTapBeside},
        WayBack{"the back key on the seed picker", Before::NewFarm, kOpenSeeds, "SeleccionadorSemilla", kBack},
        WayBack{"planting from the seed picker", Before::NewFarm,
                "tap-cell MapaParcelas -2 -2\npress BotonPlantar\npress BotonZanahoria", "SeleccionadorSemilla",
                "press BotonConfirmarPlantar"},
        WayBack{"the fertilizer picker's close button", Before::NewFarm, kOpenFertilizers, "SeleccionadorFertilizante",
                "press BotonCerrarFertilizante"},
        WayBack{"a tap beside the fertilizer picker", Before::NewFarm, kOpenFertilizers, "SeleccionadorFertilizante",
                kTapBeside},
        WayBack{"the back key on the fertilizer picker", Before::NewFarm, kOpenFertilizers, "SeleccionadorFertilizante",
                kBack},
        WayBack{"buying a fertilizer", Before::NewFarm, kOpenFertilizers, "SeleccionadorFertilizante",
                "press BotonFertilizante1\npress BotonConfirmarCompra"},
        WayBack{"the notice's button", Before::UnreadableSave, "frames 1", "AvisoPartida", "press BotonCerrarAviso"},
        WayBack{"the back key on the notice", Before::UnreadableSave, "frames 1", "AvisoPartida", kBack}),
    testing_support::ByPrint());

class FarmScreens : public FarmSceneFixture {};

TEST_F(FarmScreens, ThePauseScreenStopsGameTimeUntilItIsLeft) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  const float grown = liveSeed(-2, -2)->TiempoPasado;
  press("BotonPausa");
  EXPECT_TRUE(shown("PantallaPausa"));
  EXPECT_FALSE(shown("BotonVolverPausa")) << "no picker to close under it";
  EXPECT_EQ(host::Time::scale(), 0.0f);
  frames(120);
  EXPECT_EQ(liveSeed(-2, -2)->TiempoPasado, grown);
  press("BotonContinuar");
  EXPECT_FALSE(shown("PantallaPausa"));
  EXPECT_EQ(host::Time::scale(), 60.0f);
  frames(10);
  EXPECT_GT(liveSeed(-2, -2)->TiempoPasado, grown);
}

struct PauseTap {
  const char* what;
  int x, y;  // on a 1280x720 screen, y down
  bool closes;
};

void PrintTo(const PauseTap& c, std::ostream* os) { *os << c.what; }

class FarmPauseTap : public FarmSceneFixture, public ::testing::WithParamInterface<PauseTap> {};

// The pause panel spans x 400..880 and y 85..525 on 1280x720; its shade covers the rest.
TEST_P(FarmPauseTap, ATapBesideThePanelResumesAsContinuarDoesAndOneOnItDoesNot) {
  const PauseTap& t = GetParam();
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  press("BotonTerminarPlantar");
  press("BotonPausa");
  frames(1);
  const float grown = liveSeed(-2, -2)->TiempoPasado;
  run("tap " + std::to_string(t.x) + " " + std::to_string(t.y));
  EXPECT_EQ(shown("PantallaPausa"), !t.closes);
  EXPECT_EQ(host::Time::scale(), t.closes ? 60.0f : 0.0f);
  frames(10);
  EXPECT_EQ(liveSeed(-2, -2)->TiempoPasado > grown, t.closes) << "game time runs again only once it is closed";
  EXPECT_FALSE(liveSeed(-2, -1)) << "the tap never reaches the map";
}

INSTANTIATE_TEST_SUITE_P(Taps, FarmPauseTap,
                         ::testing::Values(PauseTap{"on the shade left of the panel", 200, 400, true},
                                           PauseTap{"on the shade below the panel", 640, 650, true},
                                           PauseTap{"on the shade over the counters", 150, 40, true},
                                           PauseTap{"on the panel's paper", 430, 160, false},
                                           PauseTap{"on the panel's text", 640, 209, false},
                                           PauseTap{"on the panel's frame edge", 402, 300, false}),
                         testing_support::ByPrint());

// A tap that goes down beside the panel and comes up on it (or the other way round) is no tap
// outside: a finger sliding onto the panel does not close the pause screen.
TEST_F(FarmScreens, APressThatEndsOnThePausePanelKeepsItOpen) {
  build();
  frames(2);
  press("BotonPausa");
  frames(1);
  run("touch 0 began 200 400\nframes 1\ntouch 0 moved 640 300\nframes 1\ntouch 0 ended 640 300\nframes 1");
  EXPECT_TRUE(shown("PantallaPausa"));
  run("touch 0 began 640 300\nframes 1\ntouch 0 moved 200 400\nframes 1\ntouch 0 ended 200 400\nframes 1");
  EXPECT_TRUE(shown("PantallaPausa"));
  EXPECT_EQ(host::Time::scale(), 0.0f);
}

// Paused over a picker, a tap beside the pause panel leaves the pause screen only: the picker
// and its flags stay, as with "Continuar".
TEST_F(FarmScreens, ATapBesideThePauseOverAPickerGoesBackToThePicker) {
  build();
  frames(2);
  run(kOpenSeeds);
  press("BotonPausa");
  run("tap 200 650\nframes 2");
  EXPECT_FALSE(shown("PantallaPausa"));
  EXPECT_TRUE(shown("SeleccionadorSemilla"));
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  EXPECT_EQ(host::Time::scale(), 60.0f);
}

// The banner takes the taps on itself: only its button, the back key and, after its first two
// seconds, a tap beside it close it.
TEST_F(FarmScreens, ATapOnTheLevelBannerItselfKeepsIt) {
  build();
  frames(2);
  object("PantallaNivel")->getComponent<LevelUpUI>()->ShowLevelUp(2, {});
  frames(1);
  const host::RectF banner = object("CintaNivel")->rectLayout()->screenRect();
  const int x = static_cast<int>(banner.x + 40), y = static_cast<int>(banner.y + banner.h / 2);
  run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2");
  EXPECT_TRUE(shown("PanelNivel"));
  EXPECT_EQ(farm().celdaseleccionada, CellPos{}) << "the tap did not reach the map under the banner";
}

TEST_F(FarmScreens, TheBackKeyPausesAndUnpausesWhenNoScreenIsOpen) {
  build();
  frames(2);
  platform->inject(host::Key::Back);
  frames(1);
  EXPECT_TRUE(shown("PantallaPausa"));
  EXPECT_EQ(host::Time::scale(), 0.0f);
  platform->inject(host::Key::Back);
  frames(1);
  EXPECT_FALSE(shown("PantallaPausa"));
  EXPECT_EQ(host::Time::scale(), 60.0f);
}

TEST_F(FarmScreens, PausedOverAPickerTheBackButtonClosesThePicker) {
  build();
  frames(2);
  run(kOpenSeeds);
  press("BotonPausa");  // the pause button stays pressable over the HUD blocker
  ASSERT_TRUE(shown("BotonVolverPausa"));
  press("BotonVolverPausa");
  EXPECT_FALSE(shown("SeleccionadorSemilla"));
  EXPECT_FALSE(shown("BotonVolverPausa"));
  EXPECT_TRUE(shown("PantallaPausa"));
  press("BotonContinuar");
  frames(2);
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_FALSE(UIManager::BlockMovement);
}

struct PanelAside {
  int x, y;             // the chosen plot
  const char* open;     // script after the tap
  const char* panel;
};

void PrintTo(const PanelAside& c, std::ostream* os) {
  *os << c.panel << " for plot " << c.x << " " << c.y;
}

class FarmPanelAside : public FarmSceneFixture, public ::testing::WithParamInterface<PanelAside> {};

TEST_P(FarmPanelAside, ThePanelLeavesTheChosenPlotInSightAndStaysOnTheScreen) {
  const PanelAside& p = GetParam();
  build();
  frames(2);
  tapPlot(p.x, p.y);
  run(p.open);
  const host::RectLayout& panel = *object(p.panel)->rectLayout();
  const host::Vec2 plot = *engine->cellToScreen("MapaParcelas", p.x, p.y);
  EXPECT_FALSE(panel.containsScreenPoint(plot)) << p.panel << " covers plot " << p.x << "," << p.y;
  const host::RectF r = panel.screenRect();
  EXPECT_GE(r.x, 0);
  EXPECT_GE(r.y, 0);
  EXPECT_LE(r.x + r.w, 1280);
  EXPECT_LE(r.y + r.h, 720);
}

INSTANTIATE_TEST_SUITE_P(Plots, FarmPanelAside,
                         ::testing::Values(PanelAside{-2, -2, "", "PanelPlantarOFertilizar"},
                                           PanelAside{-2, 1, "", "PanelPlantarOFertilizar"},
                                           PanelAside{-1, -2, "press BotonFertilizar", "SeleccionadorFertilizante"},
                                           PanelAside{-2, 1, "press BotonFertilizar", "SeleccionadorFertilizante"},
                                           PanelAside{-2, -2, "press BotonPlantar", "SeleccionadorSemilla"},
                                           PanelAside{-1, 1, "press BotonPlantar", "SeleccionadorSemilla"}),
    testing_support::ByPrint());

TEST_F(FarmScreens, PlantingModeNamesItsCropAndEndsWithItsButton) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  frames(20);  // the help line looks a few times a second
  EXPECT_TRUE(shown("BotonTerminarPlantar"));
  EXPECT_EQ(text("AyudaGranja"), "Plantando zanahoria ($10): toca parcelas libres.");
  tapPlot(-1, -2);
  ASSERT_TRUE(liveSeed(-1, -2)) << "in planting mode a tap plants at once";
  EXPECT_EQ(text("TextoMonedas"), "$480");

  press("BotonTerminarPlantar");
  frames(20);
  EXPECT_EQ(farm().planta, 0);
  EXPECT_FALSE(shown("BotonTerminarPlantar"));
  const auto* selection = object("SeleccionadorSemilla")->getComponent<CurrentPlant>();
  EXPECT_FALSE(selection->CurrentButton) << "the picker's choice ends too";
  const auto* carrot = object("ImagenBotonZanahoria")->getComponent<host::ImageWidget>();
  EXPECT_EQ(carrot->color, (host::Color{255, 255, 255, 255}));
  tapPlot(-2, 1);
  EXPECT_TRUE(shown("PanelPlantarOFertilizar"));
  EXPECT_FALSE(liveSeed(-2, 1));
}

TEST_F(FarmScreens, PlantingWaitsUntilASeedIsChosen) {
  build();
  frames(2);
  run(kOpenSeeds);
  const auto* confirm = object("BotonConfirmarPlantar")->getComponent<host::Button>();
  EXPECT_FALSE(confirm->interactable());
  press("BotonZanahoria");
  EXPECT_TRUE(confirm->interactable()) << "at once, not a frame later";
  press("BotonZanahoria");  // the same crop again: no seed chosen
  EXPECT_FALSE(confirm->interactable());
  EXPECT_FALSE(object("BotonTrigo")->getComponent<host::Button>()->interactable()) << "wheat needs level 2";
}

}  // namespace
