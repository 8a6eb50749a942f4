#include "host/backend/FramePacer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace {

using host::sdl::FramePacer;
using Clock = std::chrono::steady_clock;

// Only lower bounds: a busy machine may make frames later, never earlier. Even a late frame
// that starts a new rhythm sets the next one a whole period after it, so 20 waits after the
// first always span at least 20 periods (100 ms); 95 ms leaves room for the counter's rounding.
TEST(FramePacer, HoldsFramesToTheTargetRate) {
  FramePacer pacer;
  pacer.setTargetFps(200);  // 5 ms a frame
  pacer.wait();             // the first frame is due at once
  const auto start = Clock::now();
  for (int i = 0; i < 20; ++i) pacer.wait();
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(95));
}

TEST(FramePacer, FreeRunningAndNonsenseTargetsWaitForNothing) {
  for (double fps : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    FramePacer pacer;
    pacer.setTargetFps(fps);
    EXPECT_EQ(pacer.targetFps(), 0.0);
    const auto start = Clock::now();
    for (int i = 0; i < 1000; ++i) pacer.wait();
    // Free running, a wait returns at once without a system call. Waiting at all, 1000 frames
    // would take 4 s even at 250 frames a second; the bound sits below that and far above the
    // microseconds the calls take, whatever else the machine is doing.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << fps;
  }
}

// After a frame that was not drawn the pacer waits in SDL's event wait: SDL's events must run.
class UndrawnFramePacer : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
};

// The same lower bounds as above: frames not drawn keep the rate asked for, and under vsync,
// where presenting is what holds drawn frames to the display, an undrawn frame (which presents
// nothing) still waits a refresh instead of running the loop flat out.
TEST_F(UndrawnFramePacer, HoldsTheTargetRateAndUnderVsyncTheDisplaysRate) {
  for (const bool vsync : {false, true}) {
    FramePacer pacer;
    pacer.setTargetFps(vsync ? 0 : 200);
    pacer.setUndrawnFps(vsync ? 200 : 0);
    pacer.wait();
    const auto start = Clock::now();
    for (int i = 0; i < 20; ++i) pacer.waitUndrawn();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(95)) << (vsync ? "under vsync" : "at 200 a second");
  }
}

TEST_F(UndrawnFramePacer, AnEventBeginsTheFrameAtOnce) {
  FramePacer pacer;
  pacer.setTargetFps(0.05);  // a frame every 20 s
  pacer.wait();
  SDL_Event touch{};
  touch.type = SDL_USEREVENT;
  ASSERT_EQ(SDL_PushEvent(&touch), 1);
  const auto start = Clock::now();
  pacer.waitUndrawn();
  // Waiting for the frame's time instead would take 20 s; half of it is no machine's delay.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(SDL_PeepEvents(&touch, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT), 1)
      << "the event is left for the frame";
}

TEST_F(UndrawnFramePacer, FreeRunningWaitsForNothing) {
  FramePacer pacer;
  pacer.setTargetFps(0);
  const auto start = Clock::now();
  for (int i = 0; i < 1000; ++i) pacer.waitUndrawn();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));  // as free running above
}

}  // namespace
