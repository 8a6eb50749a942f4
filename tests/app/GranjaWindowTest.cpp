// The `granja` window on a virtual X server (skipped when Xvfb is missing): a click on the demo's
// button reaches the game, and closing the window, or SIGTERM, ends the program cleanly.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "GranjaInXvfb.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/engine/Engine.h"
#include "layout/Scenes.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

class GranjaWindow : public layout_test::GranjaInXvfb {
 protected:
  void SetUp() override {
    GranjaInXvfb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    startGame({"--demo"});
  }

  // Where the demo's button lies in a window of our size, from the layout itself.
  static host::Vec2 buttonPoint() {
    testing_support::TempDataFolder data;
    auto platform = host::sdl::HeadlessPlatform::create({kWidth, kHeight});
    host::Engine engine(*platform);
    const layout::SceneAssets assets = layout::loadSceneAssets(engine, GRANJA_ASSET_DIR);
    layout::buildScene(layout::SceneKind::Demo, engine, assets);
    engine.runFrame();
    return engine.screenPointOf("BotonDemo").value_or(host::Vec2{-1, -1});
  }
};

TEST_F(GranjaWindow, AnswersAClickOnTheButtonAndEndsCleanlyWhenClosed) {
  const host::Vec2 button = buttonPoint();
  ASSERT_GT(button.x, 0);
  click(button);
  EXPECT_TRUE(game.waitForErr("[info] BotonDemo pulsado (1)\n", 60s)) << game.err();

  ASSERT_TRUE(x.requestClose(*window));
  const std::optional<int> code = game.wait(60s);
  ASSERT_TRUE(code) << "the game did not end when its window was closed\n" << game.err();
  EXPECT_EQ(*code, 0) << game.err();
  EXPECT_NE(game.err().find("[info] Conexión a la base de datos cerrada.\n"), std::string::npos)
      << game.err();
  EXPECT_EQ(game.err().find("[error]"), std::string::npos) << game.err();
}

TEST_F(GranjaWindow, EndsCleanlyOnSigterm) {
  game.signal(SIGTERM);
  const std::optional<int> code = game.wait(60s);
  ASSERT_TRUE(code) << "the game did not end on SIGTERM\n" << game.err();
  EXPECT_EQ(*code, 0) << game.err();
  EXPECT_NE(game.err().find("[info] stop signal received: the game ends\n"), std::string::npos)
      << game.err();
  EXPECT_NE(game.err().find("[info] Conexión a la base de datos cerrada.\n"), std::string::npos);
}

}  // namespace
