// The first-steps guide in the farm scene: taps under its pointer reach the buttons and plots
// below, its line keeps off the coin, water and level counters at every step and size, the
// pointer over a plot moves with the camera, it waits for the daily reward's screen to close,
// and a damaged guide record reads as finished.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>

#include "farm/TileMap_plant_controler.h"
#include "host/camera/Camera.h"
#include "host/render/Geometry.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"
#include "store/LogFileVfs.h"
#include "store/PrimerosPasosRepository.h"
#include "support/CaseNames.h"

namespace layout_test {
namespace {

host::RectF screenRect(const host::GameObject* o) {
  return o && o->rectLayout() ? o->rectLayout()->screenRect() : host::RectF{};
}

bool overlap(const host::RectF& a, const host::RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string tapAt(float x, float y) {
  return "tap " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) + "\nframes 2\n";
}

class FirstStepsGuideTest : public FarmSceneFixture {
 protected:
  // A tap on the point where the pointer's fingertip goes into `button`: inside both.
  void tapUnderThePointer(const char* button) {
    const host::RectF hand = screenRect(object("ManoPrimerosPasos"));
    const host::RectF target = screenRect(object(button));
    const float x = hand.x + hand.w / 2, y = hand.y + hand.h - 3;  // screen y grows downwards
    ASSERT_TRUE(target.contains(x, y) && hand.contains(x, y)) << button << ": the pointer is not on it: hand " << hand.x << "," << hand.y << " " << hand.w << "x" << hand.h
        << " button " << target.x << "," << target.y << " " << target.w << "x" << target.h;
    run(tapAt(x, y));
  }
  std::optional<PrimerosPasos::Paso> storedStep() const {
    const ReadResult<PrimerosPasos> r = PrimerosPasosRepository::Instance().TryGetPrimerosPasos();
    return r.found() ? std::optional(r.record->paso) : std::nullopt;
  }
};

TEST_F(FirstStepsGuideTest, TapsUnderThePointerReachTheButtonsBelowIt) {
  build();
  frames(2);
  ASSERT_TRUE(shown("PrimerosPasos"));
  tapPlot(-2, -2);
  ASSERT_TRUE(shown("PanelPlantarOFertilizar"));
  tapUnderThePointer("BotonPlantar");
  ASSERT_TRUE(shown("SeleccionadorSemilla"));
  tapUnderThePointer("BotonZanahoria");
  EXPECT_EQ(farm().planta, 1);
  tapUnderThePointer("BotonConfirmarPlantar");
  frames(2);
  EXPECT_TRUE(liveSeed(-2, -2));
  EXPECT_EQ(storedStep(), PrimerosPasos::Paso::Crecer);
}

// The day's reward comes first: the guide waits behind its screen until the player closes it,
// also once the reward is taken and the screen still stands over the farm.
TEST_F(FirstStepsGuideTest, WaitsUntilTheDailyRewardScreenIsClosed) {
  dailyStreak = true;
  build();
  frames(3);
  ASSERT_TRUE(shown("PantallaRacha"));
  EXPECT_FALSE(shown("PrimerosPasos")) << "over the offered reward";
  press("BotonRacha1");
  frames(2);
  ASSERT_TRUE(shown("PantallaRacha"));
  EXPECT_FALSE(shown("PrimerosPasos")) << "over the taken reward";
  press("BotonCerrarRacha");
  frames(2);
  EXPECT_TRUE(shown("PrimerosPasos")) << "after the reward screen closed";
}

TEST_F(FirstStepsGuideTest, ThePointerOverAPlotMovesWithTheCamera) {
  build();
  frames(2);
  const host::GameObject* hand = object("ManoPrimerosPasosParcela");
  ASSERT_NE(hand, nullptr);
  const host::Camera& camera = *engine->mainCamera();
  const host::Vec2 plotBefore = *engine->cellToScreen("MapaParcelas", -2, -2);
  const host::Vec2 handBefore = camera.worldToScreen(hand->position());
  run("touch 1 began 640 360\nframes 1\ntouch 1 moved 700 330\nframes 1\ntouch 1 moved 760 300\nframes 1\n"
      "touch 1 ended 760 300\nframes 2\n");
  const host::Vec2 plotAfter = *engine->cellToScreen("MapaParcelas", -2, -2);
  ASSERT_FALSE(plotAfter == plotBefore) << "the drag did not move the farm";
  const host::Vec2 handAfter = camera.worldToScreen(hand->position());
  // The bob moves it up and down a little; it goes wherever the plot goes.
  EXPECT_NEAR(handAfter.x - handBefore.x, plotAfter.x - plotBefore.x, 0.5);
  EXPECT_NEAR(handAfter.y - handBefore.y, plotAfter.y - plotBefore.y, 12);
  EXPECT_TRUE(shown("PrimerosPasos"));
}

TEST_F(FirstStepsGuideTest, ADamagedGuideRecordReadsAsFinishedAndThePlayerIsTold) {
  build();
  frames(2);
  ASSERT_EQ(storedStep(), PrimerosPasos::Paso::Parcela);
  closeGame();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data.path() / "GameData.db").c_str(), &db, SQLITE_OPEN_READWRITE, store::LogFileVfsName()),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE PrimerosPasos SET doc='{\"Id\":1,\"Paso\":6' WHERE _id=1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  build();
  frames(2);
  ASSERT_TRUE(shown("AvisoPartida"));
  EXPECT_NE(text("TextoAviso").find("primeros pasos"), std::string::npos) << text("TextoAviso");
  press("BotonCerrarAviso");
  frames(3);
  EXPECT_FALSE(shown("PrimerosPasos"));
  EXPECT_EQ(storedStep(), PrimerosPasos::Paso::Terminado);
}

// The line and its button at every step, on a small, a middling and a wide phone screen.
struct ScreenSize {
  host::SizeI size;
};
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.size.w << "x" << s.size.h; }

class FirstStepsGuideSizes : public FirstStepsGuideTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(FirstStepsGuideSizes, TheLineNeverCoversTheCountersOrThePanelAndStaysOnScreen) {
  screen = GetParam().size;
  build();
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(shown("PrimerosPasos"));
    const host::RectF box = screenRect(object("CajaPrimerosPasos"));
    for (const char* counter : {"ContadorOro", "ContadorAgua", "Experiencia"})
      EXPECT_FALSE(overlap(box, screenRect(object(counter)))) << counter;
    if (shown("ManoPrimerosPasos")) {
      for (const char* counter : {"ContadorOro", "ContadorAgua", "Experiencia"})
        EXPECT_FALSE(overlap(screenRect(object("ManoPrimerosPasos")), screenRect(object(counter)))) << counter;
    }
    // Nor the panel it points into: the narrow box beside it instead.
    for (const char* panel : {"PanelPlantarOFertilizar", "SeleccionadorSemilla"})
      if (shown(panel)) {
        EXPECT_FALSE(overlap(box, screenRect(object(panel)))) << panel;
      }
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.w, static_cast<float>(screen.w));
    EXPECT_LE(box.y + box.h, static_cast<float>(screen.h));
  };
  frames(2);
  check("the plot");
  tapPlot(-2, -2);
  check("the panel's Plantar");
  press("BotonPlantar");
  frames(1);
  check("the carrot");
  press("BotonZanahoria");
  frames(1);
  check("the picker's Plantar");
  press("BotonConfirmarPlantar");
  frames(3);
  check("growing");
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstStepsGuideSizes,
                         ::testing::Values(ScreenSize{{640, 360}}, ScreenSize{{1280, 720}}, ScreenSize{{2400, 1080}}),
                         testing_support::ByPrint());

}  // namespace
}  // namespace layout_test
