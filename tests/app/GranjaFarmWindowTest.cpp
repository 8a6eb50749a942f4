// The `granja` window on the farm, on a virtual X server (skipped when Xvfb is missing): it
// opens, a mouse click on a plot reaches the farm as a tap, and closing the window ends the
// program cleanly with the save closed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "GranjaInXvfb.h"
#include "host/DataFolder.h"
#include "host/core/Date.h"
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

const host::Date kToday{2026, 5, 4};

class GranjaFarmWindow : public layout_test::GranjaInXvfb {
 protected:
  void TearDown() override {
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }

  // A save with a carrot on plot (-2, -2): a click on it is a tap the farm writes down. Today's
  // daily reward is claimed already, so no streak screen covers the farm.
  void plantACarrot() {
    host::setDataFolder(dir.path() / "data");
    (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
    PlayerEntityRepository::Instance().SaveStreak(kToday.format(), 1, PlayerEntityRepository::DefaultPlayerId);
    ParcelaRepository::Instance().PlantarSemilla(CellPos{-2, -2, 0}, Semilla(1, "Default"));
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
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

};

TEST_F(GranjaFarmWindow, OpensAnswersAClickOnAPlotAndEndsCleanlyWhenClosed) {
  const host::Vec2 plot = plotPoint(-2, -2);
  ASSERT_GT(plot.x, 0);
  plantACarrot();
  startGame({"--date", kToday.format()});
  ASSERT_TRUE(game.waitForErr("[info] Base de datos conectada en:", 10s)) << game.err();
  std::this_thread::sleep_for(300ms);  // the farm has loaded its plots
  click(plot, 60ms);  // a tap: well under a sixth of a second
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
