/*
 * Checks how wheel turns and mouse drags become a pair of emulated fingers, frame by frame. A test
 * feeds the emulator through wheel, beginDrag, dragTo, endDrag or cancel, then calls next once per
 * simulated frame to collect what emit puts out. Calls to next cannot be added or dropped freely,
 * because one call moves the gesture on by a frame: first Down, then the movement, then Up or
 * Cancel. The shared settings are round numbers, so the expected gaps can be worked out by hand.
 */
#include "host/backend/PinchEmulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include "support/CaseNames.h"

namespace {

using host::PointerEvent;
using host::sdl::PinchEmulator;
using Type = PointerEvent::Type;

constexpr auto kLeft = PinchEmulator::kLeftFingerId;
constexpr auto kRight = PinchEmulator::kRightFingerId;

// One frame's finger events, checked to come as a left/right pair of one type.
struct Frame {
  std::vector<PointerEvent> events;
  bool empty() const { return events.empty(); }
  Type type() const { return events.at(0).type; }
  float gap() const { return events.at(1).x - events.at(0).x; }
  float centreX() const { return (events.at(0).x + events.at(1).x) / 2; }
};

// The checks are EXPECTs because gtest's ASSERT macros cannot be used in a function that returns a
// value. The order left then right matters to gap(), which subtracts the first x from the second.
Frame next(PinchEmulator& pinch) {
  Frame f;
  pinch.emit(f.events);
  if (!f.empty()) {
    EXPECT_EQ(f.events.size(), 2u);
    EXPECT_EQ(f.events[0].id, kLeft);
    EXPECT_EQ(f.events[1].id, kRight);
    EXPECT_EQ(f.events[0].type, f.events[1].type);
    EXPECT_EQ(f.events[0].y, f.events[1].y);
  }
  return f;
}

// One wheel step is worth 12 px spread over 3 frames, so the gap changes by 4 px a frame.
PinchEmulator::Settings settings() {
  PinchEmulator::Settings s;
  s.startGap = 100;
  s.minGap = 20;
  s.maxGap = 400;
  s.spreadPerWheelStep = 12;
  s.framesPerWheelStep = 3;
  return s;
}

struct WheelCase {
  float steps;
  std::vector<float> gaps;  // after each moving frame
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.steps << " steps"; }

class WheelPinch : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelPinch, PutsFingersDownMovesThemThenLiftsThem) {
  PinchEmulator pinch(settings());
  pinch.wheel(GetParam().steps, 300, 200);
  Frame down = next(pinch);
  ASSERT_FALSE(down.empty());
  EXPECT_EQ(down.type(), Type::Down);
  EXPECT_FLOAT_EQ(down.gap(), 100);
  EXPECT_FLOAT_EQ(down.centreX(), 300);
  EXPECT_FLOAT_EQ(down.events[0].y, 200);
  for (float expected : GetParam().gaps) {
    Frame move = next(pinch);
    ASSERT_FALSE(move.empty());
    EXPECT_EQ(move.type(), Type::Move);
    EXPECT_FLOAT_EQ(move.gap(), expected);
    EXPECT_FLOAT_EQ(move.centreX(), 300);
  }
  Frame up = next(pinch);
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up.type(), Type::Up);
  EXPECT_FALSE(pinch.active());
  EXPECT_TRUE(next(pinch).empty());
}

// The number of frames follows from the distance. Half a step is 6 px, moved as 4 and then the
// remaining 2. Ten steps together ask for 100 - 120 = -20, so the gap stops at 20 after 80 / 4 =
// 20 frames.
INSTANTIATE_TEST_SUITE_P(
    Steps, WheelPinch,
    testing::Values(WheelCase{1, {104, 108, 112}},            // away from the user: spread
                    WheelCase{-1, {96, 92, 88}},              // towards: together
                    WheelCase{0.5f, {104, 106}},              // a fine trackpad step
                    WheelCase{-10, {96, 92, 88, 84, 80, 76, 72, 68, 64, 60, 56, 52, 48, 44, 40,
                                    36, 32, 28, 24, 20}}),
    testing_support::ByPrint());   // stops at the closest gap

TEST(WheelPinchMore, FurtherTurnsWhileMovingAddUp) {
  PinchEmulator pinch(settings());
  pinch.wheel(1, 0, 0);
  next(pinch);  // down
  next(pinch);  // 104
  // 8 px of the first step are still to come and this adds 12, so 20 px make 5 more moves, from
  // 104 to 124.
  pinch.wheel(1, 500, 500);  // the fingers stay where they are
  float gap = 0;
  int moves = 0;
  for (Frame f = next(pinch); f.type() == Type::Move; f = next(pinch)) {
    gap = f.gap();
    EXPECT_FLOAT_EQ(f.centreX(), 0);
    // Ends the test if the Up never comes, instead of looping for ever.
    ASSERT_LT(++moves, 20);
  }
  EXPECT_FLOAT_EQ(gap, 124);
  EXPECT_EQ(moves, 5);
}

TEST(WheelPinchMore, NothingHappensWithoutATurn) {
  PinchEmulator pinch(settings());
  pinch.wheel(0, 10, 10);
  EXPECT_TRUE(next(pinch).empty());
  EXPECT_FALSE(pinch.active());
}

TEST(DragPinch, UpSpreadsDownClosesReleaseLifts) {
  PinchEmulator pinch(settings());
  pinch.beginDrag(200, 150);
  EXPECT_EQ(next(pinch).type(), Type::Down);
  EXPECT_TRUE(next(pinch).empty()) << "no movement, no event";
  // The gap grows by the pixels moved up since the press: 100 + (150 - 100) = 150.
  pinch.dragTo(210, 100);  // 50 px up
  Frame spread = next(pinch);
  EXPECT_EQ(spread.type(), Type::Move);
  EXPECT_FLOAT_EQ(spread.gap(), 150);
  EXPECT_FLOAT_EQ(spread.centreX(), 200) << "the pinch stays where it began";
  // 100 + (150 - 300) = -50, held at the smallest gap of 20.
  pinch.dragTo(210, 300);  // far down: clamped
  EXPECT_FLOAT_EQ(next(pinch).gap(), 20);
  pinch.wheel(5, 0, 0);  // ignored while dragging
  EXPECT_TRUE(next(pinch).empty());
  pinch.endDrag();
  Frame up = next(pinch);
  EXPECT_EQ(up.type(), Type::Up);
  EXPECT_FLOAT_EQ(up.gap(), 20);
  EXPECT_FALSE(pinch.active());
}

TEST(DragPinch, TakesOverAWheelPinchWithoutNewFingers) {
  PinchEmulator pinch(settings());
  pinch.wheel(1, 50, 60);
  next(pinch);                      // down at 100
  EXPECT_FLOAT_EQ(next(pinch).gap(), 104);
  pinch.beginDrag(400, 400);        // same fingers, from 104
  EXPECT_TRUE(next(pinch).empty()) << "the wheel's rest is dropped, no second Down";
  pinch.dragTo(400, 390);
  Frame f = next(pinch);
  EXPECT_EQ(f.type(), Type::Move);
  EXPECT_FLOAT_EQ(f.gap(), 114);
  EXPECT_FLOAT_EQ(f.centreX(), 50);
}

TEST(DragPinch, ReleasedBeforeItsFirstFrameLeavesNoFingers) {
  PinchEmulator pinch(settings());
  pinch.beginDrag(10, 10);
  pinch.endDrag();
  EXPECT_TRUE(next(pinch).empty());
  EXPECT_FALSE(pinch.active());
}

TEST(PinchCancel, CancelsFingersThatAreDown) {
  PinchEmulator pinch(settings());
  pinch.beginDrag(10, 10);
  next(pinch);
  pinch.cancel();
  EXPECT_EQ(next(pinch).type(), Type::Cancel);
  EXPECT_FALSE(pinch.active());
  EXPECT_TRUE(next(pinch).empty());
}

}  // namespace
