// Which frames are drawn: a frame equal to the one drawn last is not, any change that shows
// is, and so is a frame after the picture was lost or after the safety interval.
#include "host/render/FrameChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "support/CaseNames.h"

namespace {

using host::DrawCommand;
using host::DrawKind;
using host::DrawList;
using host::FrameChanges;

constexpr host::Color kClear{30, 80, 30, 255};
constexpr host::SizeI kScreen{1280, 720};

// A small farm frame: a tile, a sign above it, a panel and a countdown label.
struct Frame {
  std::string countdown = "0:42";
  DrawCommand tile, sign, panel, label;
  Frame() {
    tile.kind = DrawKind::Sprite;
    tile.dst = {600, 340, 64, 32};
    tile.texture = 1;
    tile.src = {0, 0, 64, 32};
    sign = tile;
    sign.dst = {616, 300, 32, 32};
    sign.src = {64, 0, 16, 16};
    panel.kind = DrawKind::Rect;
    panel.dst = {0, 0, 200, 60};
    panel.color = {0, 0, 0, 160};
    label.kind = DrawKind::Text;
    label.dst = {10, 10, 180, 40};
    label.font = 1;
    label.pixelSize = 24;
    label.text = &countdown;
  }
  DrawList list() const {
    DrawList l;
    for (const DrawCommand* c : {&tile, &sign, &panel, &label}) l.push(*c);
    return l;
  }
};

TEST(FrameChanges, TheSameFrameIsDrawnOnceAndThenSparedUntilTheSafetyInterval) {
  FrameChanges changes;
  const Frame frame;
  EXPECT_TRUE(changes.mustDraw(frame.list(), kClear, kScreen, 0.0)) << "nothing is on screen yet";
  double now = 0;
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(changes.mustDraw(frame.list(), kClear, kScreen, now += 1.0 / 120));
  EXPECT_EQ(changes.drawn(), 1u);
  EXPECT_EQ(changes.skipped(), 100u);
  // The safety net: an unchanged picture is drawn again once the interval has passed ...
  EXPECT_TRUE(changes.mustDraw(frame.list(), kClear, kScreen, FrameChanges::kSafetyRedrawSeconds));
  // ... and the interval starts over from that drawing.
  EXPECT_FALSE(changes.mustDraw(frame.list(), kClear, kScreen, FrameChanges::kSafetyRedrawSeconds * 1.5));
  EXPECT_TRUE(changes.mustDraw(frame.list(), kClear, kScreen, FrameChanges::kSafetyRedrawSeconds * 2));
  // A clock that went back (another engine's) is no reason to wait.
  EXPECT_TRUE(changes.mustDraw(frame.list(), kClear, kScreen, 0.5));
}

TEST(FrameChanges, ALostPictureIsDrawnAgainOnce) {
  FrameChanges changes;
  const Frame frame;
  ASSERT_TRUE(changes.mustDraw(frame.list(), kClear, kScreen, 0.0));
  changes.invalidate();  // the window was uncovered
  EXPECT_TRUE(changes.mustDraw(frame.list(), kClear, kScreen, 0.01));
  EXPECT_FALSE(changes.mustDraw(frame.list(), kClear, kScreen, 0.02));
}

TEST(FrameChanges, TheLabelsStringMayChangeOrGoAfterTheFrameWasDrawn) {
  FrameChanges changes;
  auto frame = std::make_unique<Frame>();
  ASSERT_TRUE(changes.mustDraw(frame->list(), kClear, kScreen, 0.0));
  frame->countdown = "a text long enough to live on the heap, not in the string itself";
  frame.reset();  // the label is destroyed: the kept frame holds its own copy
  Frame same;
  EXPECT_FALSE(changes.mustDraw(same.list(), kClear, kScreen, 0.01));
}

// Every change that can show on screen draws the frame.
struct Change {
  std::string name;
  std::function<void(Frame&, host::Color&, host::SizeI&)> apply;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class FrameChangesChange : public testing::TestWithParam<Change> {};

TEST_P(FrameChangesChange, DrawsTheFrame) {
  FrameChanges changes;
  Frame frame;
  host::Color clear = kClear;
  host::SizeI screen = kScreen;
  ASSERT_TRUE(changes.mustDraw(frame.list(), clear, screen, 0.0));
  ASSERT_FALSE(changes.mustDraw(frame.list(), clear, screen, 0.01));
  GetParam().apply(frame, clear, screen);
  EXPECT_TRUE(changes.mustDraw(frame.list(), clear, screen, 0.02));
  EXPECT_FALSE(changes.mustDraw(frame.list(), clear, screen, 0.03)) << "the changed frame is the one on screen now";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChangesChange,
    testing::Values(
        Change{"a sign moved by one pixel", [](Frame& f, auto&, auto&) { f.sign.dst.y -= 1; }},
        Change{"the camera moved every world picture",
               [](Frame& f, auto&, auto&) {
                 f.tile.dst.x += 3;
                 f.sign.dst.x += 3;
               }},
        Change{"the camera zoomed",
               [](Frame& f, auto&, auto&) {
                 f.tile.dst.w = 80;
                 f.tile.dst.h = 40;
               }},
        Change{"a crop grew into another picture", [](Frame& f, auto&, auto&) { f.tile.src.x = 64; }},
        Change{"another texture", [](Frame& f, auto&, auto&) { f.sign.texture = 2; }},
        Change{"a clock hand turned", [](Frame& f, auto&, auto&) { f.sign.rotationDeg = 3; }},
        Change{"a picture mirrored", [](Frame& f, auto&, auto&) { f.sign.flipX = true; }},
        Change{"a sign faded", [](Frame& f, auto&, auto&) { f.sign.color.a = 200; }},
        Change{"the countdown's text, in the same string", [](Frame& f, auto&, auto&) { f.countdown = "0:41"; }},
        Change{"the label's size", [](Frame& f, auto&, auto&) { f.label.pixelSize = 30; }},
        Change{"the label's alignment", [](Frame& f, auto&, auto&) { f.label.align = host::TextAlign::Center; }},
        Change{"the label's font", [](Frame& f, auto&, auto&) { f.label.font = 2; }},
        Change{"a label without text", [](Frame& f, auto&, auto&) { f.label.text = nullptr; }},
        Change{"the panel's colour", [](Frame& f, auto&, auto&) { f.panel.color.r = 10; }},
        Change{"the panel's kind of command", [](Frame& f, auto&, auto&) { f.panel.kind = DrawKind::Sprite; }},
        Change{"the clear colour", [](Frame&, host::Color& c, auto&) { c.g = 90; }},
        Change{"the window resized",
               [](Frame&, auto&, host::SizeI& s) {
                 s = {1024, 768};
               }}),
    testing_support::ByName{});

TEST(FrameChanges, ACommandMoreOrLessDrawsTheFrame) {
  FrameChanges changes;
  const Frame frame;
  DrawList list = frame.list();
  ASSERT_TRUE(changes.mustDraw(list, kClear, kScreen, 0.0));
  list.push(frame.sign);  // a coin dropped
  EXPECT_TRUE(changes.mustDraw(list, kClear, kScreen, 0.01));
  EXPECT_TRUE(changes.mustDraw(frame.list(), kClear, kScreen, 0.02));  // and gone again
  EXPECT_TRUE(changes.mustDraw(DrawList{}, kClear, kScreen, 0.03));
  EXPECT_FALSE(changes.mustDraw(DrawList{}, kClear, kScreen, 0.04));
}

}  // namespace
