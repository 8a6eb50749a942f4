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
    runFrames([](const FrameInput&) { return false; }, 10);  // let the server settle
    SDL_GetWindowPosition(platform->window(), &windowX, &windowY);
  }

  // Runs frames (drawing an empty list) until `done` says so or `limit` frames have passed.
  bool runFrames(const std::function<bool(const FrameInput&)>& done, int limit = 300) {
    host::DrawList empty;
    for (int i = 0; i < limit; ++i) {
      platform->beginFrame(input);
      for (const PointerEvent& p : input.pointers) pointers.push_back(p);
      keys += static_cast<int>(input.keys.size());
      platform->renderer().render(empty, host::Color{40, 90, 40, 255});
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
  int windowX = 0, windowY = 0;
};

TEST_F(WindowUnderXvfb, AClickAndDragArriveAsOneFingerAtTheRightPixels) {
  xtest.moveTo(windowX + 100, windowY + 50);
  runFrames([](const FrameInput&) { return false; }, 5);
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
  runFrames([](const FrameInput&) { return false; }, 5);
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
  runFrames([](const FrameInput&) { return false; }, 5);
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
  ASSERT_TRUE(runFrames([&](const FrameInput&) { return platform->inBackground(); }, 20));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform->beginFrame(input), 0.0);
  SDL_ShowWindow(platform->window());
  ASSERT_TRUE(runFrames([&](const FrameInput&) { return !platform->inBackground(); }, 20));
  const double step = platform->beginFrame(input);
  EXPECT_GT(step, 0.0);
  EXPECT_LE(step, WindowPlatform::kMaxFrameSeconds);
}

// An idle game hands the window the same frame again and again: it is drawn once and kept on
// screen; any change (a command, a text's content, the clear colour) or an uncovered window
// draws again.
TEST_F(WindowUnderXvfb, AFrameEqualToTheOneShownIsNotDrawnAgain) {
  host::sdl::SdlRenderer& r = platform->sdlRenderer();
  std::string text = "12:00 PM";
  host::DrawList list;
  host::DrawCommand box;
  box.kind = host::DrawKind::Rect;
  box.dst = {10, 10, 20, 20};
  box.color = {255, 0, 0, 255};
  list.push(box);
  host::DrawCommand label;
  label.kind = host::DrawKind::Text;
  label.dst = {40, 10, 100, 30};
  label.text = &text;
  list.push(label);
  const host::Color clear{0, 0, 255, 255};
  r.render(list, clear);
  const std::uint64_t skipped = r.unchangedFramesSkipped();
  r.render(list, clear);
  r.render(list, clear);
  EXPECT_EQ(r.unchangedFramesSkipped(), skipped + 2);
  host::Image frame;
  ASSERT_TRUE(r.readPixels(frame));
  EXPECT_EQ(frame.at(15, 15), (host::Color{255, 0, 0, 255}));  // the kept frame

  text = "12:15 PM";  // the same string object, new content
  r.render(list, clear);
  EXPECT_EQ(r.unchangedFramesSkipped(), skipped + 2);
  r.render(list, host::Color{0, 0, 0, 255});
  EXPECT_EQ(r.unchangedFramesSkipped(), skipped + 2);
  r.invalidate();
  r.render(list, host::Color{0, 0, 0, 255});
  EXPECT_EQ(r.unchangedFramesSkipped(), skipped + 2);
  r.render(list, host::Color{0, 0, 0, 255});
  EXPECT_EQ(r.unchangedFramesSkipped(), skipped + 3);
}

}  // namespace
