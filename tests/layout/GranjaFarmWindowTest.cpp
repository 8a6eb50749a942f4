// The `granja` window on the farm, on a virtual X server (skipped when Xvfb is missing): it
// opens, a mouse click on a plot reaches the farm as a tap, and closing the window ends the
// program cleanly with the save closed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "support/XDisplay.h"
#include "host/DataFolder.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/engine/Engine.h"
#include "layout/Scenes.h"
#include "store/DBConnection.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using layout_test::ChildProcess;
using testing_support::XClient;

constexpr int kWidth = 640, kHeight = 360;

class GranjaFarmWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto binary = testing_support::findProgram("Xvfb");
    if (!binary) {
      skipReason = "Xvfb is not installed (scripts/install-deps.sh --with-xvfb)";
      return;
    }
    server = std::make_unique<testing_support::VirtualDisplay>();
    if (std::string why = server->start(*binary, 1024, 768); !why.empty()) skipReason = why;
  }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;
    if (std::string why = x.open(server->name()); !why.empty()) GTEST_SKIP() << why;
  }
  void TearDown() override {
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }

  // A save with a carrot on plot (-2, -2): a click on it is a tap the farm writes down.
  void plantACarrot() {
    host::setDataFolder(dir.path() / "data");
    (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
    ParcelaRepository::Instance().PlantarSemilla(CellPos{-2, -2, 0}, Semilla(1, "Default"));
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }

  void startGame() {
    const std::string started = game.start(
        {layout_test::granjaBinary(), "--data-dir", (dir.path() / "data").string(), "--size",
         std::to_string(kWidth) + "x" + std::to_string(kHeight)},
        {"DISPLAY=" + server->name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, {}, dir.path());
    ASSERT_EQ(started, "");
    ASSERT_TRUE(game.waitForErr("[info] window 640x360", 20s)) << game.err();
    for (auto until = std::chrono::steady_clock::now() + 10s; !window && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(50ms))
      window = x.findWindow("Granja");
    ASSERT_TRUE(window) << "no window titled Granja";
  }

  // Where plot (x, y) lies in a window of our size, from the farm's own layout.
  host::Vec2 plotPoint(int cellX, int cellY) {
    testing_support::TempDataFolder scratch;
    auto platform = host::sdl::HeadlessPlatform::create({kWidth, kHeight});
    host::Vec2 at{-1, -1};
    {
      host::Engine engine(*platform);
      const layout::SceneAssets assets = layout::loadSceneAssets(engine, GRANJA_ASSET_DIR);
      layout::buildScene(layout::SceneKind::Farm, engine, assets);
      engine.runFrame();
      at = engine.cellToScreen("MapaParcelas", cellX, cellY).value_or(at);
    }
    DBConnection::CloseStore();
    return at;
  }

  void click(host::Vec2 at) {
    x.moveTo(window->x + static_cast<int>(at.x), window->y + static_cast<int>(at.y));
    std::this_thread::sleep_for(100ms);  // a few frames see the pointer arrive
    x.leftButton(true);
    std::this_thread::sleep_for(60ms);   // a tap: well under a sixth of a second
    x.leftButton(false);
  }

  static inline std::unique_ptr<testing_support::VirtualDisplay> server;
  static inline std::string skipReason;
  testing_support::TempDir dir;
  XClient x;
  ChildProcess game;
  std::optional<XClient::Window> window;
};

TEST_F(GranjaFarmWindow, OpensAnswersAClickOnAPlotAndEndsCleanlyWhenClosed) {
  const host::Vec2 plot = plotPoint(-2, -2);
  ASSERT_GT(plot.x, 0);
  plantACarrot();
  startGame();
  ASSERT_TRUE(game.waitForErr("[info] Base de datos conectada en:", 10s)) << game.err();
  std::this_thread::sleep_for(300ms);  // the farm has loaded its plots
  click(plot);
  EXPECT_TRUE(game.waitForErr("[info] Semilla plantada en posición (-2, -2, 0): Tipo = Default, Fase = 1", 10s))
      << game.err();

  ASSERT_TRUE(x.requestClose(*window));
  const std::optional<int> code = game.wait(20s);
  ASSERT_TRUE(code) << "the game did not end when its window was closed\n" << game.err();
  EXPECT_EQ(*code, 0) << game.err();
  EXPECT_NE(game.err().find("[info] Conexión a la base de datos cerrada.\n"), std::string::npos) << game.err();
  EXPECT_EQ(game.err().find("[error]"), std::string::npos) << game.err();
}

}  // namespace
