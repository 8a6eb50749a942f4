// The demo scene on the headless platform, driven by scripts as a person would drive it: the
// button, the map, the areas that meet, the blinking sign and the spinning coin.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/Log.h"
#include "host/audio/SilentMixer.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/headless/ScriptRunner.h"
#include "host/camera/Camera.h"
#include "host/core/Date.h"
#include "host/engine/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "layout/Scenes.h"
#include "support/TempDir.h"
#include "support/CaseNames.h"

namespace {

using host::LogLevel;

// Builds the demo scene anew for each test and drives it through a script runner. Successive run()
// calls continue the same scene, so game time and selections carry over from one script to the
// next within a test.
class Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time scale is static and outlives a test. The blinking test leaves it at 0, and without
    // this reset a later test in the same process would start with game time stopped.
    host::Time::setScale(1);
    platform = host::sdl::HeadlessPlatform::create({1280, 720});
    ASSERT_NE(platform, nullptr);
    engine = std::make_unique<host::Engine>(*platform);
    engine->calendar().setOverride(host::Date{2024, 2, 29});  // as --date does, before the build
    assets = layout::loadSceneAssets(*engine, GRANJA_ASSET_DIR);
    layout::buildScene(layout::SceneKind::Demo, *engine, assets);
    runner = std::make_unique<host::headless::ScriptRunner>(*engine, *platform, out);
  }

  // Runs `script` and returns what it printed; the script must succeed.
  std::string run(const std::string& script) {
    // Empties the buffer the runner prints into, so the returned text holds only what this script
    // wrote.
    out.str("");
    const host::headless::ScriptOutcome outcome = runner->run(script);
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    return out.str();
  }
  // A missing label gives a visible marker text, so a comparison fails with a readable message.
  std::string text(const char* name) { return engine->labelText(name).value_or("<no label>"); }
  host::GameObject& object(const char* name) {
    host::GameObject* o = engine->findObject(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // The cast to a reference throws std::bad_cast if the platform's mixer is of another type.
  host::SilentMixer& mixer() { return dynamic_cast<host::SilentMixer&>(platform->audio()); }

  testing_support::TempDataFolder data;
  host::LogCapture log;  // before the engine: loading must write no error line
  // The order of these members matters on destruction, which runs in reverse: the runner goes
  // before the stream, engine and platform it was given, and the engine before its platform.
  std::unique_ptr<host::sdl::HeadlessPlatform> platform;
  std::unique_ptr<host::Engine> engine;
  layout::SceneAssets assets;
  std::ostringstream out;
  std::unique_ptr<host::headless::ScriptRunner> runner;
};

TEST_F(Demo, LoadsItsAssetsAndRunsWithoutAnErrorLine) {
  EXPECT_EQ(assets.problems, 0u);
  EXPECT_NE(assets.font, host::kNoFont);
  EXPECT_NE(assets.boldFont, host::kNoFont);
  EXPECT_EQ(engine->defaultFont(), assets.font);
  run("frames 240\ntap-cell MapaDemo 1 1\npress BotonDemo");
  // The capture has existed since before SetUp, so this covers the loading of the scene as well as
  // the script above.
  EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
}

// Every name docs/layout.md lists for the demo, so scripts can rely on them.
class DemoObject : public Demo, public ::testing::WithParamInterface<const char*> {};

// Each name becomes a test of its own, so a renamed object shows up by itself in the results.
TEST_P(DemoObject, IsThereUnderItsName) { EXPECT_NE(engine->findObject(GetParam()), nullptr); }

INSTANTIATE_TEST_SUITE_P(
    Names, DemoObject,
    ::testing::Values("CamaraDemo", "MapaDemo", "SeleccionDemo", "CultivosDemo", "Zanahoria",
                      "Trigo", "Tomate", "Fresa", "SenalDemo", "MonedaDemo", "ZonaDemo",
                      "VisitanteDemo", "InterfazDemo", "BarraDemo", "TituloDemo", "TextoDemo",
                      "PieDemo", "CeldaDemo", "ContactoDemo", "FechaDemo", "BotonDemo",
                      "TextoBotonDemo"),
    testing_support::ByPrint());

TEST_F(Demo, ShowsTheDateTheGameSees) {
  EXPECT_EQ(run("print FechaDemo"), "Hoy es 29/02/2024\n");
}

TEST_F(Demo, TheButtonCountsItsPressesInTheLabelAndClicks) {
  EXPECT_EQ(run("print TextoDemo"), "¡Hola! Aún no has pulsado el botón.\n");
  const auto at = engine->screenPointOf("BotonDemo");
  ASSERT_TRUE(at);
  // A finger on the button, then a scripted press of it.
  EXPECT_EQ(run("frames 1\ntap " + std::to_string(at->x) + " " + std::to_string(at->y) +
                "\nprint TextoDemo\npress BotonDemo\nprint TextoDemo"),
            "¡Has pulsado el botón 1 vez!\n¡Has pulsado el botón 2 veces!\n");
  EXPECT_TRUE(log.has(LogLevel::Info, "BotonDemo pulsado (1)"));
  EXPECT_TRUE(log.has(LogLevel::Info, "BotonDemo pulsado (2)"));
  // Two presses must give exactly two sounds, so a press that played its click twice would fail
  // here.
  ASSERT_EQ(mixer().plays().size(), 2u);
  EXPECT_EQ(mixer().plays()[0].clip, "click");
}

struct CellCase {
  int x, y;
  const char* label;
};

// gtest finds this function through the type of its argument, so it has to stay in the same
// namespace as CellCase.
void PrintTo(const CellCase& c, std::ostream* os) { *os << "cell " << c.x << " " << c.y; }

class DemoCell : public Demo, public ::testing::WithParamInterface<CellCase> {};

TEST_P(DemoCell, ATapSelectsTheCellAndNamesItsGround) {
  const CellCase& c = GetParam();
  // The marker must be hidden before the first tap; otherwise the "shown" expected afterwards
  // would prove nothing.
  EXPECT_EQ(run("print SeleccionDemo"), "hidden\n");
  EXPECT_EQ(run("tap-cell MapaDemo " + std::to_string(c.x) + " " + std::to_string(c.y) +
                "\nprint CeldaDemo\nprint SeleccionDemo"),
            std::string(c.label) + "\nshown\n");
  const auto* map = object("MapaDemo").getComponent<host::Tilemap>();
  // Compared without a tolerance: the marker has to stand exactly where cellCenter puts the cell.
  EXPECT_EQ(object("SeleccionDemo").position(), map->cellCenter(host::Cell{c.x, c.y}));
}

INSTANTIATE_TEST_SUITE_P(Grounds, DemoCell,
                         ::testing::Values(CellCase{0, 0, "Casilla (0, 0): tierra labrada"},
                                           CellCase{1, 1, "Casilla (1, 1): tierra labrada"},
                                           CellCase{2, 2, "Casilla (2, 2): hierba"},
                                           CellCase{2, 3, "Casilla (2, 3): hierba con flores"},
                                           CellCase{4, 4, "Casilla (4, 4): terreno bloqueado"},
                                           CellCase{0, 4, "Casilla (0, 4): terreno en obras"},
                                           CellCase{4, 0, "Casilla (4, 0): hierba con flores"}),
    testing_support::ByPrint());

TEST_F(Demo, ATapBesideTheDiamondsSelectsNothing) {
  // The map's area is a box; its corners lie outside every cell (here the bottom-left one).
  const auto* map = object("MapaDemo").getComponent<host::Tilemap>();
  const host::Vec3 corner = map->cellCenter(host::Cell{0, 4}) + host::Vec3{-0.5f, -1.9f};
  // Guards the test's own premise: if the map changed so that this point fell on a tile, the test
  // would stop here and not blame the tap.
  ASSERT_FALSE(map->hasTile(map->worldToCell(corner)));
  run("frames 1\ntap-cell MapaDemo 0 0");  // a first pick, to see that it stays
  // The script's tap takes screen coordinates, so the world point goes through the camera first.
  const auto at = engine->mainCamera()->worldToScreen(corner);
  run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
  EXPECT_EQ(text("CeldaDemo"), "Casilla (0, 0): tierra labrada");
}

TEST_F(Demo, TheVisitorEntersAndLeavesTheZone) {
  EXPECT_EQ(run("frames 1\nprint ContactoDemo"), "El visitante está fuera de la obra\n");
  // The times add up: the visitor is outside after the first frame, inside about 1.5 game seconds
  // later and outside again after about 3. The exit line must still be absent at the middle point.
  EXPECT_EQ(run("game-seconds 1.5\nprint ContactoDemo"), "El visitante está en la obra\n");
  EXPECT_TRUE(log.has(LogLevel::Info, "VisitanteDemo entra en ZonaDemo"));
  EXPECT_FALSE(log.has(LogLevel::Info, "VisitanteDemo sale de ZonaDemo"));
  EXPECT_EQ(run("game-seconds 1.5\nprint ContactoDemo"), "El visitante está fuera de la obra\n");
  EXPECT_TRUE(log.has(LogLevel::Info, "VisitanteDemo sale de ZonaDemo"));
}

TEST_F(Demo, TheSignBlinksOnGameTimeAndTheCoinSpinsOnRealTime) {
  EXPECT_EQ(run("frames 1\nprint SenalDemo"), "shown\n");
  // These steps also add up, so the sign is seen at about 0, 2 and 3.5 game seconds.
  EXPECT_EQ(run("game-seconds 2\nprint SenalDemo"), "hidden\n");
  EXPECT_EQ(run("game-seconds 1.5\nprint SenalDemo"), "shown\n");

  // With the game's time stopped the sign and the visitor wait; the coin goes on turning.
  host::Time::setScale(0);
  const auto* coin = object("MonedaDemo").getComponent<host::SpriteRenderer>();
  // Keeps the current picture to compare with after the frames below. At 60 frames a second, 6
  // frames last 0.1 seconds, which is one picture at 10 a second.
  const host::SpritePtr before = coin->sprite;
  const host::Vec3 visitor = object("VisitanteDemo").position();
  run("frames 6");
  EXPECT_NE(coin->sprite, before) << "at 10 pictures a second the coin turns every 6 frames";
  // Uses seconds and not game-seconds, because game time does not advance at scale 0.
  EXPECT_EQ(run("seconds 3\nprint SenalDemo"), "shown\n");
  // Exact equality is right here, as a stopped visitor must not move at all.
  EXPECT_EQ(object("VisitanteDemo").position(), visitor);
}

}  // namespace
