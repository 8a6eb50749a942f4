// The window platform against a real X server: the test starts its own Xvfb (skipped when the
// machine has none), opens the game window on it and sends input through the server with the
// XTest extension, loaded at run time so that building needs no X development files.
#include "host/backend/WindowPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/render/DrawList.h"
#include "support/XDisplay.h"

namespace {

using host::FrameInput;
using host::PointerEvent;
using host::sdl::WindowPlatform;

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

using testing_support::findProgram;
using testing_support::VirtualDisplay;
using testing_support::XClient;

class WindowUnderXvfb : public testing::Test {
 protected:
  void SetUp() override {
    const auto binary = findProgram("Xvfb");
    if (!binary) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh --with-xvfb)";
    const std::string why = server.start(*binary);
    ASSERT_EQ(why, "");
    displayEnv.emplace("DISPLAY", server.name());
    const std::string xtestProblem = xtest.open(server.name());
    if (!xtestProblem.empty()) GTEST_SKIP() << xtestProblem;

    host::sdl::WindowSettings settings;
    settings.size = {320, 240};
    platform = WindowPlatform::create(settings);
    ASSERT_NE(platform, nullptr);
    platform->setFramePacing(0, 120);
    ASSERT_TRUE(runFrames([&](const FrameInput&) {
      return (SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_SHOWN) != 0;
    })) << "the window never showed";
    // Where the X server has the window is where the XTest pointer must go.
    std::optional<XClient::Window> placed;
    ASSERT_TRUE(runFrames([&](const FrameInput&) { return (placed = xtest.findWindow("Granja")).has_value(); }))
        << "the X server never listed the window";
    windowX = placed->x;
    windowY = placed->y;
  }

  // Runs frames (drawing an empty list, unless drawFrames is off) until `done` says so; false if it has not within a
  // deadline far beyond any machine's delay, so a lost event fails instead of hanging.
  bool runFrames(const std::function<bool(const FrameInput&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    host::DrawList empty;
    while (std::chrono::steady_clock::now() < deadline) {
      platform->beginFrame(input);
      for (const PointerEvent& p : input.pointers) pointers.push_back(p);
      keys += static_cast<int>(input.keys.size());
      if (drawFrames) platform->renderer().render(empty, host::Color{40, 90, 40, 255});
      platform->endFrame(drawFrames);
      if (done(input)) return true;
    }
    return false;
  }

  ScopedEnv videoDriver{"SDL_VIDEODRIVER", "x11"};
  ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
  VirtualDisplay server;
  std::optional<ScopedEnv> displayEnv;
  XClient xtest;
  std::unique_ptr<WindowPlatform> platform;
  FrameInput input;
  std::vector<PointerEvent> pointers;
  int keys = 0;
  bool drawFrames = true;
  int windowX = 0, windowY = 0;
};

TEST_F(WindowUnderXvfb, AClickAndDragArriveAsOneFingerAtTheRightPixels) {
  xtest.moveTo(windowX + 100, windowY + 50);
  xtest.leftButton(true);
  ASSERT_TRUE(runFrames([&](const FrameInput&) { return !pointers.empty(); }))
      << "the press never arrived";
  xtest.moveTo(windowX + 140, windowY + 70);
  runFrames([&](const FrameInput&) { return pointers.back().type == PointerEvent::Type::Move; });
  xtest.leftButton(false);
  ASSERT_TRUE(runFrames([&](const FrameInput&) {
    return pointers.back().type == PointerEvent::Type::Up;
  })) << "the release never arrived";

  ASSERT_GE(pointers.size(), 3u);
  const PointerEvent& down = pointers.front();
  EXPECT_EQ(down.id, 0);
  EXPECT_EQ(down.type, PointerEvent::Type::Down);
  EXPECT_FLOAT_EQ(down.x, 100);
  EXPECT_FLOAT_EQ(down.y, 50);
  const PointerEvent& up = pointers.back();
  EXPECT_EQ(up.id, 0);
  EXPECT_FLOAT_EQ(up.x, 140);
  EXPECT_FLOAT_EQ(up.y, 70);
  for (std::size_t i = 1; i + 1 < pointers.size(); ++i) {
    EXPECT_EQ(pointers[i].type, PointerEvent::Type::Move);
    EXPECT_EQ(pointers[i].id, 0);
  }
}

TEST_F(WindowUnderXvfb, TheWheelBecomesATwoFingerPinchAroundTheCursor) {
  xtest.moveTo(windowX + 160, windowY + 120);
  xtest.wheelAway();
  ASSERT_TRUE(runFrames([&](const FrameInput&) {
    return !pointers.empty() && pointers.back().type == PointerEvent::Type::Up;
  })) << "the pinch never ended";
  ASSERT_GE(pointers.size(), 6u);
  const PointerEvent& left = pointers[0];
  const PointerEvent& right = pointers[1];
  EXPECT_EQ(left.id, host::sdl::PinchEmulator::kLeftFingerId);
  EXPECT_EQ(right.id, host::sdl::PinchEmulator::kRightFingerId);
  EXPECT_EQ(left.type, PointerEvent::Type::Down);
  EXPECT_FLOAT_EQ((left.x + right.x) / 2, 160);
  EXPECT_FLOAT_EQ(left.y, 120);
  const PointerEvent& lastLeft = pointers[pointers.size() - 2];
  const PointerEvent& lastRight = pointers.back();
  EXPECT_GT(lastRight.x - lastLeft.x, right.x - left.x) << "wheel away spreads the fingers";
}

TEST_F(WindowUnderXvfb, EscapeIsBackAndResizingChangesTheScreen) {
  xtest.moveTo(windowX + 10, windowY + 10);  // keyboard focus follows the pointer here
  xtest.pressEscape();
  EXPECT_TRUE(runFrames([&](const FrameInput&) { return keys > 0; })) << "Escape never arrived";
  EXPECT_EQ(keys, 1);

  EXPECT_EQ(input.screen, (host::SizeI{320, 240}));
  SDL_SetWindowSize(platform->window(), 400, 300);
  EXPECT_TRUE(runFrames([&](const FrameInput& in) { return in.screen == host::SizeI{400, 300}; }))
      << "screen stayed " << input.screen.w << "x" << input.screen.h;
}

TEST_F(WindowUnderXvfb, KeepsTheFrameForScreenshots) {
  host::DrawList list;
  host::DrawCommand c;
  c.kind = host::DrawKind::Rect;
  c.dst = {10, 10, 20, 20};
  c.color = {255, 0, 0, 255};
  list.push(c);
  platform->renderer().render(list, host::Color{0, 0, 255, 255});
  host::Image frame;
  ASSERT_TRUE(platform->renderer().readPixels(frame));
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.at(15, 15), (host::Color{255, 0, 0, 255}));
  EXPECT_EQ(frame.at(100, 100), (host::Color{0, 0, 255, 255}));
}

// A hidden window is nobody's game: its frames count no time until it is shown again, and the
// first frame back counts one ordinary step, not the time spent hidden.
TEST_F(WindowUnderXvfb, AHiddenWindowsFramesCountNoTimeUntilItIsShownAgain) {
  SDL_HideWindow(platform->window());
  host::DrawList empty;
  ASSERT_TRUE(runFrames([&](const FrameInput&) { return platform->inBackground(); }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform->beginFrame(input), 0.0);
  SDL_ShowWindow(platform->window());
  ASSERT_TRUE(runFrames([&](const FrameInput&) { return !platform->inBackground(); }));
  const double step = platform->beginFrame(input);
  EXPECT_GT(step, 0.0);
  EXPECT_LE(step, WindowPlatform::kMaxFrameSeconds);
}

// An idle game's frames are not drawn (the engine sees their picture is the one on screen):
// the window keeps the last frame drawn for screenshots, the frames after an undrawn one wait in
// the event wait and still hand over a click, and a window hidden and shown again says its
// picture is lost, so the engine draws the next frame.
TEST_F(WindowUnderXvfb, UndrawnFramesKeepThePictureHandOverInputAndAnUncoveredWindowIsDrawnAgain) {
  host::DrawList list;
  host::DrawCommand box;
  box.kind = host::DrawKind::Rect;
  box.dst = {10, 10, 20, 20};
  box.color = {255, 0, 0, 255};
  list.push(box);
  platform->renderer().render(list, host::Color{0, 0, 255, 255});
  platform->endFrame(true);

  drawFrames = false;
  xtest.moveTo(windowX + 60, windowY + 40);
  xtest.leftButton(true);
  xtest.leftButton(false);
  ASSERT_TRUE(runFrames([&](const FrameInput&) {
    return !pointers.empty() && pointers.back().type == PointerEvent::Type::Up;
  })) << "the click never arrived while the frames were not drawn";
  EXPECT_FLOAT_EQ(pointers.front().x, 60);
  host::Image frame;
  ASSERT_TRUE(platform->renderer().readPixels(frame));
  EXPECT_EQ(frame.at(15, 15), (host::Color{255, 0, 0, 255}));  // the picture last drawn
  EXPECT_EQ(frame.at(100, 100), (host::Color{0, 0, 255, 255}));

  SDL_HideWindow(platform->window());
  ASSERT_TRUE(runFrames([&](const FrameInput&) { return platform->inBackground(); }));
  SDL_ShowWindow(platform->window());
  EXPECT_TRUE(runFrames([&](const FrameInput& in) { return in.pictureLost; }))
      << "showing the window again never said its picture was lost";
}

}  // namespace
