// The short notices that answer a tap on the real farm: the words they use, the notice over a
// plot (where it stands, how long it is read, that it goes with the farm), the reasons locked
// land gives, and the help line while the water is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "farm/Celdas.h"
#include "farm/SumarAgua.h"
#include "farm/TileMap_plant_controler.h"
#include "host/camera/Camera.h"
#include "host/scene/GameObject.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/farm/hud/FarmHintBar.h"
#include "layout/farm/hud/FarmNotices.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "support/CaseNames.h"

namespace {

using layout::farm::closedLandNotice;
using layout::farm::FarmHintBar;
using layout::farm::waitNotice;
using layout_test::FarmSceneFixture;

// --- the words ------------------------------------------------------------------------------------

struct WaitCase {
  const char* name;
  // growthLeft is in game seconds before the fertilizer's multiplier is applied; timeScale is game
  // seconds per real second.
  float growthLeft, multiplier, timeScale;
  const char* text;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitNotice : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitNotice, TellsTheRealSecondsUntilTheCropAsksForWater) {
  EXPECT_EQ(waitNotice(GetParam().growthLeft, GetParam().multiplier, GetParam().timeScale), GetParam().text);
}

// The edges matter most here. 60.0001 / 60 is a hair over 1 and must not become 1.1; 0.5 / 60
// still shows 0.1 and not 0.0; and a scale of 0 is replaced by the farm's 60, which avoids
// dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitNotice,
    ::testing::Values(WaitCase{"a game minute a second", 408, 1, 60, "Falta 6.8s."},
                      WaitCase{"fertilizer 2 grows twice as fast", 600, 2, 60, "Falta 5.0s."},
                      WaitCase{"fertilizer 1", 450, 1.5f, 60, "Falta 5.0s."},
                      WaitCase{"rounded up to a tenth", 401, 1, 60, "Falta 6.7s."},
                      WaitCase{"a hair over a tenth does not count", 60.0001f, 1, 60, "Falta 1.0s."},
                      WaitCase{"never none while it waits", 0.5f, 1, 60, "Falta 0.1s."},
                      WaitCase{"while time stands still at the farm's pace", 408, 1, 0, "Falta 6.8s."},
                      WaitCase{"a fishing round's scale", 30, 1, 1, "Falta 30.0s."}),
    testing_support::ByName());

struct LandCase {
  const char* name;
  MotivoCerrado why;
  // Game seconds of building left. It is empty where the reason has no time to tell, and also for
  // a build whose time is unknown, which gets a wording without a number.
  std::optional<float> buildLeft;
  const char* text;
};

void PrintTo(const LandCase& c, std::ostream* os) { *os << c.name; }

class LandNotice : public ::testing::TestWithParam<LandCase> {};

TEST_P(LandNotice, SaysWhyTheLandCannotBeOpened) {
  EXPECT_EQ(closedLandNotice(GetParam().why, GetParam().buildLeft), GetParam().text);
}

// Building time is told in whole real seconds, rounded up: 500 / 60 = 8.3 reads 9s, and 1 / 60
// still reads 1s.
INSTANTIATE_TEST_SUITE_P(
    Reasons, LandNotice,
    ::testing::Values(
        LandCase{"far", MotivoCerrado::LejosDeLaTierra, std::nullopt, "Solo se compra terreno junto a tu tierra."},
        LandCase{"next to a build", MotivoCerrado::ObraAlLado, std::nullopt, "Espera a que acabe la obra de al lado."},
        LandCase{"building", MotivoCerrado::EnObras, 500.0f, "En obras: lista en 9s."},
        LandCase{"building, last seconds", MotivoCerrado::EnObras, 1.0f, "En obras: lista en 1s."},
        LandCase{"building, time unknown", MotivoCerrado::EnObras, std::nullopt, "En obras: pronto estará lista."},
        LandCase{"not for sale", MotivoCerrado::NoSeVende, std::nullopt, "Este terreno no se vende."}),
    testing_support::ByName());

struct WellCase {
  const char* name;
  bool ready;
  // waited is the game seconds already passed since the well was used, so it counts up, not down.
  float waited, timeScale;
  int seconds;
};

void PrintTo(const WellCase& c, std::ostream* os) { *os << c.name; }

class WellWait : public ::testing::TestWithParam<WellCase> {};

TEST_P(WellWait, CountsTheRealSecondsLeftRoundedUp) {
  // The well is built on its own with just these two fields set; no scene is needed for the sum.
  SumarAgua well;
  well.able = GetParam().ready;
  well.timewait = GetParam().waited;
  EXPECT_EQ(FarmHintBar::WellWaitSeconds(well, GetParam().timeScale), GetParam().seconds);
}

// A full wait is 1000 game seconds: 1000 / 60 = 16.7 gives 17, and half of it gives 9. A ready
// well gives 0 whatever it has waited. When paused, the farm's 60 stands in for the scale: (1000 -
// 400) / 60 = 10.
INSTANTIATE_TEST_SUITE_P(Waits, WellWait,
                         ::testing::Values(WellCase{"ready", true, 0, 60, 0}, WellCase{"just used", false, 0, 60, 17},
                                           WellCase{"half way", false, 500, 60, 9},
                                           WellCase{"last frame", false, 999.9f, 60, 1},
                                           WellCase{"paused", false, 400, 0, 10}),
                         testing_support::ByName());

// --- on the farm ----------------------------------------------------------------------------------

class FarmNoticesOnTheFarm : public FarmSceneFixture {
 protected:
  // A notice's text as one line (the notice over a plot breaks longer ones in two).
  static std::string oneLine(std::string text) {
    // Each line break becomes one space, so the result matches the plain sentence when the break
    // took the place of a space.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
  host::RectLayout& pill(const char* name) const { return *object(name)->rectLayout(); }
  // The screen point of a plot's centre, as the camera shows it now.
  host::Vec2 screenOfPlot(int x, int y) const {
    const host::Tilemap& plots = *object("MapaParcelas")->getComponent<host::Tilemap>();
    return engine->mainCamera()->worldToScreen(plots.cellCenter({x, y, 0}));
  }
};

TEST_F(FarmNoticesOnTheFarm, TheWaitStandsOverThePlotIsReadForAMomentThenRisesFadesAndGoes) {
  build();
  frames(2);
  plantThroughPicker(-2, -2, "BotonZanahoria");
  // Two real seconds of growth, so the carrot is still growing and the tap is answered with a
  // wait.
  run("game-seconds 120");
  tapPlot(-2, -2);
  ASSERT_TRUE(shown("CartelAvisoParcela"));
  // rfind with position 0 matches only at the very start, so this tests the prefix and leaves the
  // exact figure open.
  EXPECT_EQ(text("AvisoParcela").rfind("Falta ", 0), 0u) << text("AvisoParcela");
  // Its foot stands just above the plot's centre, centred on it (the pill's pivot is the
  // middle of its foot).
  const host::Vec2 foot = pill("CartelAvisoParcela").localToScreen({0, 0});
  const host::Vec2 plot = screenOfPlot(-2, -2);
  EXPECT_NEAR(foot.x, plot.x, 2);
  // Screen y grows downwards, so a smaller y is higher up. The animation offset checked further
  // down goes the other way: there a positive y means rising.
  EXPECT_LT(foot.y, plot.y) << "above the plot";
  EXPECT_GT(foot.y, plot.y - 80) << "and close to it";

  // Kept to show that the notice holds the figure of the moment of the tap, although the crop
  // grows on for another 60 game seconds.
  const std::string said = text("AvisoParcela");
  run("seconds 1");
  EXPECT_EQ(text("AvisoParcela"), said) << "readable for a moment";
  EXPECT_FLOAT_EQ(object("CartelAvisoParcela")->animationAlpha(), 1);
  // 2.1 real seconds after the tap, in the middle of the fade; the next wait reaches 2.6, when the
  // notice must be gone.
  run("seconds 1.1");
  EXPECT_LT(object("CartelAvisoParcela")->animationAlpha(), 1) << "then it fades";
  EXPECT_GT(object("CartelAvisoParcela")->animationOffset().y, 0) << "rising";
  run("seconds 0.5");
  EXPECT_FALSE(shown("CartelAvisoParcela"));
  EXPECT_EQ(text("AvisoParcela"), "");
}

// The second check comes 3 seconds after the first tap, when a notice that was not restarted would
// be gone, but only 1.5 seconds after the second.
TEST_F(FarmNoticesOnTheFarm, ANewTapStartsTheNoticeAgainAndTheFarmsHidingTakesItAway) {
  build();
  frames(2);
  plantThroughPicker(-2, -2, "BotonZanahoria");
  tapPlot(-2, -2);
  run("seconds 1.5");
  tapPlot(-2, -2);
  run("seconds 1.5");
  EXPECT_TRUE(shown("CartelAvisoParcela")) << "the second tap is read as long as the first";
  object("Granja")->setActive(false);  // a minigame is shown
  frames(1);
  EXPECT_FALSE(shown("CartelAvisoParcela"));
  // The text is emptied as well as hidden, so an old notice cannot come back when the farm is
  // shown again.
  EXPECT_EQ(text("AvisoParcela"), "");
}

TEST_F(FarmNoticesOnTheFarm, LandBeingBuiltSaysWhenItIsReady) {
  // These four plots make up one 2 x 2 block under construction. They are saved before build(), so
  // the farm loads them in that state.
  for (const CellPos& c : {CellPos{0, -2, 0}, CellPos{1, -2, 0}, CellPos{0, -1, 0}, CellPos{1, -1, 0}}) {
    Parcela p(c);
    p.Desbloqueado = false;
    p.Construyendo = true;
    p.TiempoDesbloqueo = 500;
    ParcelaRepository::Instance().SaveParcela(p);
  }
  build();
  frames(2);
  tapPlot(1, -1);
  // The farm counts the construction down a game second a frame: 500 less the frames so far.
  const float left = farm().parcelas.find({1, -1, 0})->TiempoDesbloqueo;
  // Compared with the wording for the time the farm really has left, which ties the tap to
  // closedLandNotice. The next line pins the figure: anything above 480 and up to 540 game seconds
  // reads 9s, so the few frames already run do not matter.
  EXPECT_EQ(oneLine(text("AvisoParcela")), closedLandNotice(MotivoCerrado::EnObras, left));
  EXPECT_EQ(oneLine(text("AvisoParcela")), "En obras: lista en 9s.");
  // Land being built must only answer with words, never offer the purchase.
  EXPECT_FALSE(shown("PanelDesbloqueo"));
  tapPlot(2, -2);  // the block beyond it touches only the building
  EXPECT_EQ(oneLine(text("AvisoParcela")), "Espera a que acabe la obra de al lado.");
}

TEST_F(FarmNoticesOnTheFarm, WithTheWaterGoneTheHelpLineNamesTheWellUntilWaterIsBack) {
  PlayerEntityRepository& players = PlayerEntityRepository::Instance();
  (void)players.GetOrCreatePlayer();
  // Water and well are both stored before build(), so the farm opens already dry and in the middle
  // of the wait.
  players.SavePlayerAgua(0, PlayerEntityRepository::DefaultPlayerId);
  players.SaveCooldownPozo(400, PlayerEntityRepository::DefaultPlayerId);  // 600 game seconds to wait
  build();
  frames(2);
  EXPECT_EQ(text("AyudaGranja"), "Sin agua: el pozo tendrá agua en 10s; tócalo entonces.");
  // About 280 game seconds are left, and 280 / 60 = 4.7 reads 5s. A line up to a quarter second
  // old, 15 game seconds, would still read 5s.
  run("game-seconds 320");  // the line is looked at again every quarter of a real second
  EXPECT_EQ(text("AyudaGranja"), "Sin agua: el pozo tendrá agua en 5s; tócalo entonces.") << "it counts down";
  // 630 game seconds in all, past the 600 to wait, so the line changes from the countdown to
  // asking for a tap on the well.
  run("game-seconds 310");
  EXPECT_EQ(text("AyudaGranja"), "Sin agua: toca el pozo (a la izquierda) para sacar más.");
  press("Pozo");
  // Half a second covers at least one of the line's quarter-second looks, so it has seen the new
  // water and gone back to its usual advice.
  run("seconds 0.5");
  EXPECT_EQ(text("TextoAgua"), "25");
  EXPECT_EQ(text("AyudaGranja"), "Toca una parcela de tierra para plantar o abonar.");
}

}  // namespace
