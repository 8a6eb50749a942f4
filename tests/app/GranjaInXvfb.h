#pragma once
// A fixture for the tests that run the real `granja` window on a virtual X server of the suite's
// own (skipped when Xvfb or the X libraries are missing): start the program, find its window,
// click into it as a mouse would, and ask it to close as a window manager would.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "host/core/Vec.h"
#include "support/TempDir.h"
#include "support/XDisplay.h"

namespace layout_test {

class GranjaInXvfb : public ::testing::Test {
 protected:
  /// The window size every test opens the game at.
  static constexpr int kWidth = 640, kHeight = 360;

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
    if (granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;
    if (std::string why = x.open(server->name()); !why.empty()) GTEST_SKIP() << why;
  }

  /// Starts `granja` (with `extraArgs` before the data folder and size, and `extraEnv` added to
  /// its environment) on the server and waits until its window can be found by its title.
  void startGame(const std::vector<std::string>& extraArgs = {}, const std::vector<std::string>& extraEnv = {}) {
    using namespace std::chrono_literals;
    std::vector<std::string> args = {granjaBinary()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    args.insert(args.end(), {"--data-dir", (dir.path() / "data").string(), "--size",
                             std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    std::vector<std::string> env = {"DISPLAY=" + server->name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    const std::string started = game.start(args, env, {}, dir.path());
    ASSERT_EQ(started, "");
    ASSERT_TRUE(game.waitForErr("[info] window 640x360", 20s)) << game.err();
    for (auto until = std::chrono::steady_clock::now() + 10s;
         !window && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms))
      window = x.findWindow("Granja");
    ASSERT_TRUE(window) << "no window titled Granja";
  }

  /// Moves the mouse to a point of the window and clicks, holding the button for `hold`.
  void click(host::Vec2 at, std::chrono::milliseconds hold) {
    x.moveTo(window->x + static_cast<int>(at.x), window->y + static_cast<int>(at.y));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a few frames see it arrive
    x.leftButton(true);
    std::this_thread::sleep_for(hold);
    x.leftButton(false);
  }

  static inline std::unique_ptr<testing_support::VirtualDisplay> server;
  static inline std::string skipReason;
  testing_support::TempDir dir;
  testing_support::XClient x;
  ChildProcess game;
  std::optional<testing_support::XClient::Window> window;
};

}  // namespace layout_test
