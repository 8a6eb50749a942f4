// A hook that throws is written down as an error line naming the hook, the component and the
// object, and everything else goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "Recorder.h"
#include "support/EngineHarness.h"

namespace {

using hosttest::Journal;
using hosttest::only;
using hosttest::Recorder;

// The hook name is the text expected in the error line. arm is a plain function pointer, so a
// lambda in the table can convert to it only if it captures nothing.
struct Case {
  const char* hook;
  void (*arm)(Recorder&);
};

class HookError : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* os) { *os << c.hook; }

TEST_P(HookError, IsLoggedAndTheFrameGoesOn) {
  // Declared before the harness, so it is destroyed after it: the recorders keep a pointer to it
  // and may still write during the engine's teardown.
  Journal journal;
  testing_support::EngineHarness h;
  host::LogCapture log;
  auto& farm = h.scene().createObject("Farm");
  auto& broken = farm.addChild("Broken");
  // The throwing action is set before the first frame, since even onCreate waits for the scene to
  // start.
  GetParam().arm(broken.addComponent<Recorder>(journal));
  auto& after = h.scene().createObject("After").addComponent<Recorder>(journal);
  h.frames(2);
  EXPECT_TRUE(log.has(host::LogLevel::Error, std::string("Error in ") + GetParam().hook +
                                                 " of hosttest::Recorder on 'Farm/Broken': roto"))
      << GetParam().hook;
  EXPECT_EQ(after.frames, 2);  // the component after it still ran every frame
}

// These four hooks are all reached by running frames alone. onDestroy needs an explicit destroy
// and has its own test below.
INSTANTIATE_TEST_SUITE_P(
    EveryHook, HookError,
    ::testing::Values(
        Case{"onCreate", [](Recorder& r) { r.whenCreated = [] { throw std::runtime_error("roto"); }; }},
        Case{"onShow", [](Recorder& r) { r.whenShown = [] { throw std::runtime_error("roto"); }; }},
        Case{"onStart", [](Recorder& r) { r.whenStarted = [] { throw std::runtime_error("roto"); }; }},
        Case{"onFrame",
             [](Recorder& r) { r.whenFrame = [](const host::FrameStep&) { throw std::runtime_error("roto"); }; }}),
    [](const auto& info) { return std::string(info.param.hook); });

TEST(HookErrors, AComponentWhoseFrameThrowsKeepsGettingFrames) {
  Journal journal;
  testing_support::EngineHarness h;
  host::LogCapture log;
  auto& r = h.scene().createObject("X").addComponent<Recorder>(journal);
  // An int is not a std::exception and has no what() text, so the line ends in "unknown
  // exception".
  r.whenFrame = [](const host::FrameStep&) { throw 42; };
  h.frames(3);
  // Recorder counts the frame before it runs whenFrame, so a frame that throws is counted too.
  EXPECT_EQ(r.frames, 3);
  // One line for each throw: repeats are not merged.
  EXPECT_EQ(log.texts(host::LogLevel::Error).size(), 3u);
  EXPECT_TRUE(log.has(host::LogLevel::Error,
                      "Error in onFrame of hosttest::Recorder on 'X': unknown exception"));
}

TEST(HookErrors, AThrowingDestroyStillRemovesTheObject) {
  Journal journal;
  testing_support::EngineHarness h;
  host::LogCapture log;
  auto& o = h.scene().createObject("X");
  o.addComponent<Recorder>(journal).whenDestroyed = [] { throw std::runtime_error("roto"); };
  h.frames(1);
  h.scene().destroy(o);
  // The object goes when a frame runs, so the count is read after this one; o must not be used
  // from here on.
  h.frames(1);
  EXPECT_EQ(h.scene().topLevelCount(), 0u);
  EXPECT_TRUE(log.has(host::LogLevel::Error, "Error in onDestroy of hosttest::Recorder on 'X': roto"));
}

}  // namespace
