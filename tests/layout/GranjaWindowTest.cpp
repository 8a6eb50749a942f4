// The `granja` window on a virtual X server (skipped when Xvfb is missing): a click on the demo's
// button reaches the game, and closing the window, or SIGTERM, ends the program cleanly.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "support/XDisplay.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/engine/Engine.h"
#include "layout/Scenes.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using layout_test::ChildProcess;
using testing_support::XClient;

// The game's --size argument and buttonPoint() both use this size, so the point worked out in the
// test process fits the real window. SetUp also waits for the literal text "640x360" in the game's
// log, which has to change together with these numbers.
constexpr int kWidth = 640, kHeight = 360;

// One X server serves the whole suite, while each test starts its own game process with a fresh
// data folder. An empty skipReason after SetUpTestSuite means the server is running; otherwise
// SetUp turns the text into a skip, so a machine without Xvfb reports no failure.
class GranjaWindow : public ::testing::Test {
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
    // The x11 driver makes SDL open a real window on the virtual display, and the dummy audio
    // driver removes the need for a sound device.
    const std::string started = game.start(
        {layout_test::granjaBinary(), "--demo", "--data-dir", (dir.path() / "data").string(), "--size",
         std::to_string(kWidth) + "x" + std::to_string(kHeight)},
        {"DISPLAY=" + server->name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, {},
        dir.path());
    ASSERT_EQ(started, "");
    ASSERT_TRUE(game.waitForErr("[info] window 640x360", 20s)) << game.err();
    // The window is on the server once it can be found by its title.
    for (auto until = std::chrono::steady_clock::now() + 10s;
         !window && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(50ms))
      window = x.findWindow("Granja");
    ASSERT_TRUE(window) << "no window titled Granja";
  }

  // Where the demo's button lies in a window of our size, from the layout itself.
  static host::Vec2 buttonPoint() {
    // Builds the same demo scene inside the test process and runs one frame before asking for the
    // button's place. If the engine has no point for it, the x of -1 fails the test's check that
    // button.x is above 0.
    testing_support::TempDataFolder data;
    auto platform = host::sdl::HeadlessPlatform::create({kWidth, kHeight});
    host::Engine engine(*platform);
    const layout::SceneAssets assets = layout::loadSceneAssets(engine, GRANJA_ASSET_DIR);
    layout::buildScene(layout::SceneKind::Demo, engine, assets);
    engine.runFrame();
    return engine.screenPointOf("BotonDemo").value_or(host::Vec2{-1, -1});
  }

  // Adds the window's origin to a point inside the window, because the pointer moves in screen
  // coordinates. It dereferences `window`, so SetUp must have found it first.
  void click(host::Vec2 at) {
    x.moveTo(window->x + static_cast<int>(at.x), window->y + static_cast<int>(at.y));
    std::this_thread::sleep_for(100ms);  // a few frames see the pointer arrive
    x.leftButton(true);
    // Holding the button down for a moment keeps press and release apart, so they need not fall
    // into the same frame.
    std::this_thread::sleep_for(100ms);
    x.leftButton(false);
  }

  static inline std::unique_ptr<testing_support::VirtualDisplay> server;
  static inline std::string skipReason;
  // Members are destroyed in reverse order, so the game object goes before the folder it was
  // started with.
  testing_support::TempDir dir;
  XClient x;
  ChildProcess game;
  std::optional<XClient::Window> window;
};

TEST_F(GranjaWindow, AnswersAClickOnTheButtonAndEndsCleanlyWhenClosed) {
  const host::Vec2 button = buttonPoint();
  ASSERT_GT(button.x, 0);
  click(button);
  EXPECT_TRUE(game.waitForErr("[info] BotonDemo pulsado (1)\n", 10s)) << game.err();

  // This only asks the window to close; the process must then end by itself, and an empty result
  // from wait means it was still running after 20 seconds.
  ASSERT_TRUE(x.requestClose(*window));
  const std::optional<int> code = game.wait(20s);
  ASSERT_TRUE(code) << "the game did not end when its window was closed\n" << game.err();
  EXPECT_EQ(*code, 0) << game.err();
  EXPECT_NE(game.err().find("[info] Conexión a la base de datos cerrada.\n"), std::string::npos)
      << game.err();
  EXPECT_EQ(game.err().find("[error]"), std::string::npos) << game.err();
}

TEST_F(GranjaWindow, EndsCleanlyOnSigterm) {
  game.signal(SIGTERM);
  const std::optional<int> code = game.wait(20s);
  ASSERT_TRUE(code) << "the game did not end on SIGTERM\n" << game.err();
  // An exit code of 0 shows that the program handled the signal, since the default action of
  // SIGTERM would kill it without an exit code.
  EXPECT_EQ(*code, 0) << game.err();
  EXPECT_NE(game.err().find("[info] stop signal received: the game ends\n"), std::string::npos)
      << game.err();
  EXPECT_NE(game.err().find("[info] Conexión a la base de datos cerrada.\n"), std::string::npos);
}

}  // namespace
