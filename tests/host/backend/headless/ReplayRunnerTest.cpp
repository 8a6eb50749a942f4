// The replay runner on a small scene of its own: every recorded frame gets its recorded step and
// its events before it runs, a resize reaches the next frame and its picture, screenshots and a
// stop land on their frames, frames the recording does not have are refused before anything
// runs, and a game that ends before its recording did is a failure, not a success.
#include "host/backend/headless/ReplayRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/backend/HeadlessPlatform.h"
#include "host/backend/ImageFiles.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "support/TempDir.h"

namespace {

using host::record::Recording;
using host::record::ReplayItem;

// Writes down each frame's real step, touches, back keys and screen size.
struct FrameWitness : host::Component {
  struct Seen {
    float realStep;
    int touches;
    bool back;
    host::SizeI screen;
  };
  std::vector<Seen> seen;
  // Zero means no quit is asked for. Frames count from 1, so frame n lands in seen[n - 1].
  int quitAtFrame = 0;

  void onFrame(const host::FrameStep& step) override {
    const host::Input& in = engine().input();
    seen.push_back({step.realStep, in.touchCount(), in.keyPressed(host::Key::Back), in.screenSize()});
    if (quitAtFrame > 0 && step.frame == static_cast<std::uint64_t>(quitAtFrame)) engine().requestQuit();
  }
};

ReplayItem frame(std::int64_t micros) {
  ReplayItem i;
  i.kind = ReplayItem::Kind::Frame;
  i.micros = micros;
  return i;
}

// The pointer and the size are filled in whatever the kind is, so one helper serves each event.
// The key stays at ReplayItem's default, which the first test expects to arrive as Back.
ReplayItem event(ReplayItem::Kind kind) {
  ReplayItem i;
  i.kind = kind;
  i.pointer = host::PointerEvent{0, host::PointerEvent::Type::Down, 5, 5};
  i.size = {200, 100};
  return i;
}

class ReplayRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The time scale is static and outlives a fixture, so a value set by an earlier test in the
    // same process would otherwise carry over.
    host::Time::setScale(1);
    platform = host::sdl::HeadlessPlatform::create({320, 180});
    ASSERT_NE(platform, nullptr);
    engine = std::make_unique<host::Engine>(*platform);
    engine->scene().createObject("Camara").addComponent<host::Camera>(2.0f);
    // The scene owns the component; this raw pointer is good only while the engine lives.
    witness = &engine->scene().createObject("Testigo").addComponent<FrameWitness>();

    using K = ReplayItem::Kind;
    // The events stand in front of the frame that must see them: the pointer and the key belong to
    // frame 2, the resize to frame 3 and the close to frame 4. Steps are in microseconds, so 16000
    // becomes a real step of 0.016 s.
    recording.items = {frame(16000), event(K::Pointer), event(K::Key), frame(33000),
                       event(K::Resize), frame(1000), event(K::Close), frame(250000)};
    // Must equal the number of Frame items above; the refusal message quotes it as the last valid
    // frame.
    recording.frames = 4;
  }

  testing_support::TempDir dir;
  // Declared before the engine, which is built on a reference to it: members are destroyed in
  // reverse order, so the engine goes first.
  std::unique_ptr<host::sdl::HeadlessPlatform> platform;
  std::unique_ptr<host::Engine> engine;
  FrameWitness* witness = nullptr;
  Recording recording;
};

TEST_F(ReplayRunnerTest, EachFrameGetsItsStepAndTheEventsBeforeIt) {
  const auto shot = dir.path() / "three.png";
  host::headless::ReplayOptions options;
  // Frame 3 is the first one after the resize, so its picture shows whether the new size reached
  // the drawing too.
  options.screenshots.push_back({3, shot});
  const auto outcome = host::headless::ReplayRunner(*engine, *platform).run(recording, options);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.frames, 4);
  ASSERT_EQ(witness->seen.size(), 4u);
  EXPECT_FLOAT_EQ(witness->seen[0].realStep, 0.016f);
  EXPECT_FLOAT_EQ(witness->seen[1].realStep, 0.033f);
  EXPECT_FLOAT_EQ(witness->seen[2].realStep, 0.001f);
  EXPECT_EQ(witness->seen[0].touches, 0);
  EXPECT_EQ(witness->seen[1].touches, 1);
  EXPECT_TRUE(witness->seen[1].back);
  // The key counts as pressed in frame 2 alone, although no release was recorded.
  EXPECT_FALSE(witness->seen[2].back);
  EXPECT_EQ(witness->seen[1].screen, (host::SizeI{320, 180}));
  EXPECT_EQ(witness->seen[2].screen, (host::SizeI{200, 100}));
  // A quit asked for in frame 4 is not an early end, because no recorded frame is left; that is
  // why the outcome above is still ok.
  EXPECT_TRUE(engine->quitRequested()) << "the recorded close reached the last frame";
  const auto picture = host::sdl::loadImageFile(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 200);  // drawn at the size the window had then
  EXPECT_EQ(picture->height, 100);
}

TEST_F(ReplayRunnerTest, StopsAtTheFrameAsked) {
  host::headless::ReplayOptions options;
  // Two recorded frames remain after this one, yet a stop that was asked for counts as a success.
  options.stopAt = 2;
  const auto outcome = host::headless::ReplayRunner(*engine, *platform).run(recording, options);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.frames, 2);
  EXPECT_EQ(witness->seen.size(), 2u);
}

TEST_F(ReplayRunnerTest, RefusesFramesTheRecordingDoesNotHaveBeforeRunningAny) {
  // The values just outside the valid range of 1 to 4, one on each side.
  for (const std::int64_t bad : {0, 5}) {
    host::headless::ReplayOptions options;
    options.screenshots.push_back({bad, dir.path() / "x.png"});
    const auto outcome = host::headless::ReplayRunner(*engine, *platform).run(recording, options);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("the recording has frames 1 to 4"), std::string::npos) << outcome.error;
  }
  host::headless::ReplayOptions stop;
  stop.stopAt = 9;
  EXPECT_FALSE(host::headless::ReplayRunner(*engine, *platform).run(recording, stop).ok);
  // Checked after all three refused runs, so a single frame run by one of them would show here.
  EXPECT_TRUE(witness->seen.empty());
}

TEST_F(ReplayRunnerTest, AGameThatEndsBeforeItsRecordingDidIsAFailure) {
  // Frames 3 and 4 are still to come when the game quits, which makes this end early.
  witness->quitAtFrame = 2;
  const auto outcome = host::headless::ReplayRunner(*engine, *platform).run(recording, {});
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find("the replayed game ended at frame 2, the recorded one went on to frame 4"),
            std::string::npos)
      << outcome.error;
}

}  // namespace
