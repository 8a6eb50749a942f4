// Touch phases over frames, as the game's tap detectors read them.
#include <gtest/gtest.h>

#include "host/HostPrinters.h"
#include "host/input/Input.h"

namespace {

using host::PointerEvent;
using host::TouchPhase;
using Type = PointerEvent::Type;

// Each call to frame is one whole frame: the clock moves on 1/60 second and the events given are
// all that happened in it. Calling it with an empty list lets the phases move on.
class Touches : public ::testing::Test {
 protected:
  void frame(std::vector<PointerEvent> events, std::vector<host::Key> keys = {}) {
    clock += 1.0 / 60;
    input.beginFrame(events, keys, {800, 600}, clock);
  }
  TouchPhase phase(int i = 0) const { return input.touch(i).phase; }
  host::Input input;
  double clock = 0;
};

TEST_F(Touches, ATouchGoesThroughItsPhasesAndEndedLastsOneFrame) {
  frame({{7, Type::Down, 10, 20}});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(phase(), TouchPhase::Began);
  EXPECT_EQ(input.touch(0).id, 7);
  EXPECT_TRUE(input.primaryPressedThisFrame());
  frame({});
  EXPECT_EQ(phase(), TouchPhase::Stationary);
  EXPECT_FALSE(input.primaryPressedThisFrame());
  frame({{7, Type::Move, 15, 18}, {7, Type::Move, 16, 30}});
  EXPECT_EQ(phase(), TouchPhase::Moved);
  // From (10, 20) to (16, 30): the delta spans the whole frame, not just the last move.
  EXPECT_EQ(input.touch(0).delta, (host::Vec2{6, 10}));  // both moves of the frame
  frame({{7, Type::Move, 16, 30}});
  EXPECT_EQ(phase(), TouchPhase::Stationary);  // a move to where it already is
  frame({{7, Type::Up, 16, 31}});
  EXPECT_EQ(phase(), TouchPhase::Ended);
  EXPECT_EQ(input.touchCount(), 1);  // still counted in its last frame
  EXPECT_TRUE(input.primaryReleasedThisFrame());
  frame({});
  EXPECT_EQ(input.touchCount(), 0);
  // The last position can still be read after the touch itself is gone.
  EXPECT_EQ(input.primaryPosition(), (host::Vec2{16, 31}));
}

TEST_F(Touches, DownAndUpInOneFrameIsNeverLost) {
  // A touch has one phase a frame, so the release is held back: the game sees Began now and Ended
  // in the next frame, even though that one brings no events.
  frame({{0, Type::Down, 5, 5}, {0, Type::Up, 5, 5}});
  EXPECT_EQ(phase(), TouchPhase::Began);
  frame({});
  EXPECT_EQ(phase(), TouchPhase::Ended);
  frame({});
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(Touches, PressingAgainWhileTheSameIdEndsWaitsForTheNextFrame) {
  frame({{0, Type::Down, 1, 1}});
  // The id is still busy ending, so the new press and its move wait. They arrive together in the
  // next frame, as a touch that begins at (10, 10), where the move left it, and not at (9, 9).
  frame({{0, Type::Up, 1, 1}, {0, Type::Down, 9, 9}, {0, Type::Move, 10, 10}});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(phase(), TouchPhase::Ended);
  frame({});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(phase(), TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, (host::Vec2{10, 10}));
}

TEST_F(Touches, TwoFingersKeepTheirOrderAndACancelLastsOneFrame) {
  frame({{1, Type::Down, 0, 0}});
  frame({{2, Type::Down, 50, 50}});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).id, 1);
  EXPECT_EQ(phase(1), TouchPhase::Began);
  frame({{1, Type::Cancel, 0, 0}});
  EXPECT_EQ(phase(0), TouchPhase::Canceled);
  frame({});
  ASSERT_EQ(input.touchCount(), 1);
  // Indexes close up when a touch goes, so code that follows one finger over several frames must
  // keep its id, not its index.
  EXPECT_EQ(input.touch(0).id, 2);  // the second finger is now the primary one
}

TEST_F(Touches, StrayEventsAreIgnoredAndKeysLastOneFrame) {
  // A move or a release for an id that was never pressed opens no touch.
  frame({{3, Type::Move, 1, 1}, {4, Type::Up, 1, 1}}, {host::Key::Back});
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(input.keyPressed(host::Key::Back));
  EXPECT_EQ(input.screenWidth(), 800);
  frame({});
  EXPECT_FALSE(input.keyPressed(host::Key::Back));
}

}  // namespace
