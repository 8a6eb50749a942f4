#include "host/backend/FramePacer.h"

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

}  // namespace
