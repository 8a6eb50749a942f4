// The farm seen through the player's camera (pan, zoom, the bounds on a wide, a 16:9 and a
// narrow window, drags that are not taps) and the pause screen's volume and frame counter,
// with what a restart keeps of them.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FarmSceneFixture.h"
#include "farm/TileMap_plant_controler.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/settings/Settings.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmCameraBounds.h"
#include "layout/farm/FarmScene.h"
#include "support/EngineHarness.h"
#include "shell/ControladorCamara.h"
#include "shell/UIManager.h"

namespace layout_test {
namespace {

constexpr layout::farm::WorldBox kLand = layout::farm::kFarmLand;

std::string point(host::Vec2 p) {
  return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

class FarmCamera : public FarmSceneFixture {
 protected:
  host::Camera& camera() const { return *engine->mainCamera(); }
  ControladorCamara& controller() const { return *camera().getComponent<ControladorCamara>(); }
  host::Vec2 plot(int x, int y) const { return *engine->cellToScreen("MapaParcelas", x, y); }

  // One finger from `from` by `by` pixels in `steps` frames, then lifted.
  void drag(host::Vec2 from, host::Vec2 by, int steps) {
    std::string s = "touch 1 began " + point(from) + "\nframes 1\n";
    host::Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
      at = {from.x + by.x * i / steps, from.y + by.y * i / steps};
      s += "touch 1 moved " + point(at) + "\nframes 1\n";
    }
    s += "touch 1 ended " + point(at) + "\nframes 2\n";
    run(s);
  }
  // Two fingers about the screen's centre from `gap` to `to` pixels apart, in one frame.
  void pinch(int gap, int to) {
    const int cx = engine->input().screenWidth() / 2, cy = engine->input().screenHeight() / 2;
    auto pair = [&](const char* phase, int g) {
      return std::string("touch 1 ") + phase + " " + std::to_string(cx - g / 2) + " " + std::to_string(cy) +
             "\ntouch 2 " + phase + " " + std::to_string(cx + g / 2) + " " + std::to_string(cy) + "\nframes 1\n";
    };
    run(pair("began", gap) + pair("moved", to) + pair("ended", to) + "frames 1\n");
  }
  // The world's width the camera shows.
  float viewWidth() const { return camera().viewMax().x - camera().viewMin().x; }
};

TEST_F(FarmCamera, OpensOnTheWholeFarmAndZoomsAndPansWithinItsBounds) {
  build();
  frames(2);
  EXPECT_FLOAT_EQ(camera().orthographicSize(), 7.5f);
  EXPECT_GE(viewWidth(), kLand.right - kLand.left);
  pinch(100, 700);  // spread far: as close as it goes
  EXPECT_FLOAT_EQ(camera().orthographicSize(), controller().minZoom);
  drag({1000, 360}, {-900, 0}, 6);  // the finger to the left: the camera to the right
  EXPECT_FALSE(UIManager::IsUIOpen) << "a drag that ends over locked land opens nothing";
  drag({1000, 360}, {-900, 0}, 6);  // on to its bound
  EXPECT_FLOAT_EQ(camera().object().position().x, controller().maxX);
  // At the bound the land's right edge is in view, and the meadow beyond it only just.
  EXPECT_NEAR(camera().viewMax().x, kLand.right, 0.01f);
  pinch(700, 100);
  pinch(700, 100);
  EXPECT_FLOAT_EQ(camera().orthographicSize(), controller().maxZoom);
}

struct WindowCase {
  const char* name;
  int width, height;
};

// Named in test listings by its name, not by its bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class FarmWindows : public FarmCamera, public ::testing::WithParamInterface<WindowCase> {};

// The whole width of the land fits at the farthest zoom, and at every zoom and pan the centre
// of the screen is over the land.
TEST_P(FarmWindows, KeepTheFarmInViewAtEveryZoom) {
  screen = {GetParam().width, GetParam().height};
  build();
  frames(2);
  EXPECT_GE(viewWidth(), kLand.right - kLand.left - 1e-3f);
  const ControladorCamara& c = controller();
  EXPECT_LE(c.minZoom, c.maxZoom);
  for (float x : {c.minX, c.maxX})
    for (float y : {c.minY, c.maxY}) {
      EXPECT_GE(x, kLand.left);
      EXPECT_LE(x, kLand.right);
      EXPECT_GE(y, kLand.bottom);
      EXPECT_LE(y, kLand.top);
    }
  pinch(40, GetParam().width - 20);
  EXPECT_FLOAT_EQ(camera().orthographicSize(), c.minZoom);
}

INSTANTIATE_TEST_SUITE_P(Farm, FarmWindows,
                         ::testing::Values(WindowCase{"Phone20by9", 2400, 1080}, WindowCase{"Wide16by9", 1280, 720},
                                           WindowCase{"Small16by9", 640, 360}, WindowCase{"Tablet4by3", 1024, 768},
                                           WindowCase{"Narrow", 600, 720}),
                         [](const ::testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

// A window made narrower while playing: zoomed all the way out it stays so, the whole farm
// across; a camera left beyond the new pan bounds comes back within them.
TEST(FarmCameraBoundsResize, FollowsTheWindowsShape) {
  testing_support::EngineHarness h;
  host::GameObject& o = h.scene().createObject("Camara");
  auto& camera = o.addComponent<host::Camera>(7.5f);
  ControladorCamara& c = layout::farm::addFarmCameraControls(o);
  h.frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 7.5f);
  h.platform.setScreen({900, 720});
  h.frames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), c.maxZoom);
  EXPECT_GE(camera.viewMax().x - camera.viewMin().x, kLand.right - kLand.left - 1e-3f);
  c.ZoomCamera(100);  // all the way in, then pushed to the right bound of a 16:9 window
  h.platform.setScreen({1280, 720});
  h.frames(1);
  c.MoveCamera({100, 0, 0});
  EXPECT_FLOAT_EQ(o.position().x, c.maxX);
  const float narrowMaxX = c.maxX;
  h.platform.setScreen({2400, 720});  // wider: the land's edge is reached from nearer the middle
  h.frames(1);
  EXPECT_LT(c.maxX, narrowMaxX);
  EXPECT_FLOAT_EQ(o.position().x, c.maxX);
}

TEST_F(FarmCamera, AFingerOnTheVolumeSliderMovesTheSliderNotTheFarm) {
  build();
  frames(2);
  press("BotonPausa");
  const host::Vec3 before = camera().object().position();
  const host::RectF r = object("DeslizadorVolumen")->rectLayout()->screenRect();
  drag({r.x + r.w * 0.75f, r.y + r.h / 2}, {-r.w * 0.5f, 0}, 4);
  EXPECT_EQ(text("TextoVolumen"), "25 %");
  EXPECT_EQ(camera().object().position().x, before.x);
}

TEST_F(FarmCamera, ADragOverAPlotPlantsNothingButATapStillPlants) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");  // planting mode stays on
  frames(2);
  const host::Vec3 before = camera().object().position();
  drag(plot(-1, -2), {160, 40}, 4);  // quick: well within a tap's ten game seconds
  EXPECT_FALSE(liveSeed(-1, -2));
  EXPECT_FALSE(liveSeed(0, -2));
  EXPECT_NE(camera().object().position().x, before.x);
  // A finger that wobbles a few pixels is still a tap.
  drag(plot(-1, -1), {4, 3}, 2);
  EXPECT_TRUE(liveSeed(-1, -1));
}

TEST_F(FarmCamera, ADragOverLandForSaleOpensNoPanelButATapDoes) {
  build();
  frames(2);
  drag(plot(0, -2), {-120, 60}, 4);  // the block next to the tilled land
  frames(2);
  EXPECT_FALSE(UIManager::IsUIOpen);
  tapPlot(0, -2);
  EXPECT_TRUE(UIManager::IsUIOpen);
}

TEST_F(FarmCamera, NothingMovesWhileAScreenBlocksTheMap) {
  build();
  frames(2);
  run("game-seconds 300");  // the mine's entry is ready
  const host::Vec2 mine = *engine->screenPointOf("EntradaMina");
  run("tap " + point(mine));  // its screen sets both flags and stays until left by its button
  ASSERT_TRUE(UIManager::BlockMovement);
  const host::Vec3 before = camera().object().position();
  const float zoom = camera().orthographicSize();
  drag({200, 600}, {300, -200}, 4);
  pinch(100, 600);
  EXPECT_EQ(camera().object().position().x, before.x);
  EXPECT_EQ(camera().object().position().y, before.y);
  EXPECT_EQ(camera().orthographicSize(), zoom);
}

class FarmSettings : public FarmSceneFixture {
 protected:
  std::filesystem::path settingsFile() const { return data.path() / "settings.json"; }
  float stored(const char* key) const {
    host::Settings s(settingsFile());
    s.load();
    return s.getFloat(key, -1);
  }
  // The slider's screen rectangle: x from left to right at the height of its middle.
  void dragSliderTo(float share) {
    const host::RectF r = object("DeslizadorVolumen")->rectLayout()->screenRect();
    const host::Vec2 from{r.x + r.w * 0.75f, r.y + r.h / 2};
    const host::Vec2 to{r.x + r.w * share, r.y + r.h / 2};
    run("touch 1 began " + point(from) + "\nframes 1\ntouch 1 moved " + point(to) + "\nframes 1\ntouch 1 ended " +
        point(to) + "\nframes 1\n");
  }
};

TEST_F(FarmSettings, TheVolumeSliderAtZeroSilencesTheGameAndARestartKeepsIt) {
  build();
  frames(2);
  press("BotonPausa");
  frames(1);
  EXPECT_EQ(text("TextoVolumen"), "75 %");
  EXPECT_NEAR(mixer().masterVolumeDb(), -2.5f, 0.01f);
  dragSliderTo(-0.5f);  // past the left end
  EXPECT_EQ(text("TextoVolumen"), "0 %");
  EXPECT_FLOAT_EQ(mixer().masterVolumeDb(), -80.0f);
  EXPECT_FLOAT_EQ(stored("Volume"), 0.0f);
  closeGame();
  build();
  frames(2);
  EXPECT_FLOAT_EQ(mixer().masterVolumeDb(), -80.0f);
  press("BotonPausa");
  frames(1);
  EXPECT_EQ(text("TextoVolumen"), "0 %");
}

TEST_F(FarmSettings, ADamagedSettingsFileIsReportedAndTheGamePlaysOnWithTheDefaults) {
  { std::ofstream(settingsFile()) << "{\"Volume\": 0.2,,,"; }
  build();
  frames(2);
  EXPECT_FALSE(errors().empty());
  EXPECT_NE(errors().front().find("settings.json"), std::string::npos) << errors().front();
  EXPECT_NEAR(mixer().masterVolumeDb(), -2.5f, 0.01f);
  EXPECT_FLOAT_EQ(stored("Volume"), 0.75f);
  tapPlot(-2, -2);
  EXPECT_TRUE(shown("PanelPlantarOFertilizar"));
}

TEST_F(FarmSettings, TheFrameCounterIsShownByItsButtonAndStaysSoAfterARestart) {
  build();
  frames(2);
  EXPECT_FALSE(shown("ContadorFPS"));
  press("BotonPausa");
  EXPECT_EQ(text("BotonFPS"), "FPS: no");
  press("BotonFPS");
  EXPECT_EQ(text("BotonFPS"), "FPS: sí");
  press("BotonContinuar");
  frames(40);
  EXPECT_TRUE(shown("ContadorFPS"));
  EXPECT_EQ(text("TextoFPS"), "60");  // the headless driver's frames are 1/60 s
  closeGame();
  build();
  frames(2);
  EXPECT_TRUE(shown("ContadorFPS"));
}

TEST_F(FarmSettings, MusicPlaysFromTheStartAndGoesOnWhilePaused) {
  build();
  frames(2);
  press("BotonPausa");
  frames(60 * 70);  // longer than any of the loops
  int music = 0;
  for (const std::string& s : soundsPlayed()) music += s.rfind("musica_", 0) == 0 ? 1 : 0;
  EXPECT_GE(music, 2);
}

}  // namespace
}  // namespace layout_test
