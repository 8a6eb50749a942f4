// Touches on widgets: hit testing from the top, buttons, sliders, lists.
#include <gtest/gtest.h>

#include "host/HostPrinters.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/Slider.h"
#include "host/ui/StackLayout.h"
#include "host/ui/UiInput.h"
#include "support/EngineHarness.h"

namespace {

using host::Vec2;

class Widgets : public ::testing::Test {
 protected:
  Widgets() {
    ui = &h.scene().createObject("UI");
    ui->addComponent<host::Canvas>();
  }
  // A button of 200 x 100 centred at a canvas point, with an image and a label child.
  host::Button& button(const char* name, Vec2 at) {
    auto& o = ui->addChild(name);
    o.addComponent<host::RectLayout>().place({0, 0}, {0.5f, 0.5f}, at, {200, 100});
    o.addComponent<host::ImageWidget>();
    auto& b = o.addComponent<host::Button>();
    auto& text = o.addChild("Text");
    // The label is made a touch target and fills the button, so touches land on the child and have
    // to reach the Button on its parent.
    text.addComponent<host::Label>("Comprar").raycastTarget = true;
    text.getComponent<host::RectLayout>()->fillParent();
    return b;
  }
  testing_support::EngineHarness h;
  host::GameObject* ui;
};

// Canvas y is up, screen y down: canvas (640, 360) is screen (640, 360) on 1280 x 720.

TEST_F(Widgets, AButtonRunsItsCallbacksWhenReleasedOverItself) {
  auto& b = button("Comprar", {640, 360});
  int clicks = 0;
  b.onClick.add([&] { ++clicks; });
  h.frames(1);
  h.platform.down(0, 700, 380);  // on the label: the button behind it takes the touch
  h.frames(1);
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(b.object().getComponent<host::ImageWidget>()->stateTint, b.pressedTint);
  EXPECT_TRUE(h.engine.input().touch(0).overUI);
  // Pressing shows the tint and claims the touch; callbacks wait for the release.
  EXPECT_EQ(clicks, 0);
  h.platform.up(0, 700, 380);
  h.frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.pressed());
}

TEST_F(Widgets, ReleasingOutsideOrWhileNotInteractableRunsNothing) {
  auto& b = button("Comprar", {640, 360});
  int clicks = 0;
  b.onClick.add([&] { ++clicks; });
  h.frames(1);
  h.platform.down(0, 640, 360);
  h.frames(1);
  // The press began on the button, but the finger leaves its area, x 540..740 and y 310..410,
  // before the release, so no click follows.
  h.platform.move(0, 100, 100);
  h.frames(1);
  h.platform.up(0, 100, 100);
  h.frames(1);
  EXPECT_EQ(clicks, 0);
  b.setInteractable(false);
  EXPECT_EQ(b.object().getComponent<host::ImageWidget>()->stateTint, b.disabledTint);
  h.tap(640, 360);
  EXPECT_EQ(clicks, 0);
  // A click from code obeys the same rule as a touch and reports the refusal by returning false.
  EXPECT_FALSE(b.click());
  b.setInteractable(true);
  b.object().setActive(false);
  EXPECT_FALSE(b.click());  // hidden buttons do nothing either
}

TEST_F(Widgets, TheTopmostWidgetTakesTheTouch) {
  auto& below = button("Below", {640, 360});
  auto& above = button("Above", {700, 360});  // later in the tree: drawn on top
  int belowClicks = 0, aboveClicks = 0;
  below.onClick.add([&] { ++belowClicks; });
  above.onClick.add([&] { ++aboveClicks; });
  h.frames(1);
  // Below spans x 540..740 and Above 600..800, so 650 is in both and 560 in the lower one alone.
  h.tap(650, 360);  // where both overlap
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0);
  h.tap(560, 360);  // only the lower one
  EXPECT_EQ(belowClicks, 1);
  auto& top = h.scene().createObject("Overlay");
  top.addComponent<host::Canvas>().sortingOrder = 10;
  auto& blocker = top.addChild("Blocker");
  blocker.addComponent<host::ImageWidget>();
  // The image brought its own RectLayout; stretched over its canvas, it covers the whole screen.
  blocker.getComponent<host::RectLayout>()->fillParent();
  h.tap(560, 360);
  EXPECT_EQ(belowClicks, 1);  // a canvas sorted above blocks everything under it
  EXPECT_EQ(h.engine.ui().hitTest(h.scene(), {560, 360}), blocker.getComponent<host::ImageWidget>());
}

TEST_F(Widgets, ACallbackMayRemoveItselfAndOthersWhileRunning) {
  auto& b = button("B", {640, 360});
  std::vector<int> ran;
  host::ListenerId second = 0;
  // The lambda captures first while it is still being initialised. That works because the ids are
  // read when a click runs the callback, after both have been assigned.
  const host::ListenerId first = b.onClick.add([&] {
    ran.push_back(1);
    // The callback goes on using its captures after this, so the list must keep it alive until it
    // returns.
    b.onClick.remove(first);
    b.onClick.remove(second);
    // Added during a run, this one waits for the next. The first click gives {1}, since 2 was
    // removed before its turn, and the second click adds 3.
    b.onClick.add([&] { ran.push_back(3); });
  });
  second = b.onClick.add([&] { ran.push_back(2); });
  h.frames(1);
  EXPECT_TRUE(b.click());
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_TRUE(b.click());
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(Widgets, ASliderFollowsTheFingerAndTellsItsListeners) {
  auto& o = ui->addChild("Volumen");
  o.addComponent<host::RectLayout>().place({0, 0}, {0, 0}, {100, 100}, {400, 40});  // screen x 100..500
  o.addComponent<host::ImageWidget>();
  auto& slider = o.addComponent<host::Slider>();
  auto& fill = o.addChild("Fill").addComponent<host::ImageWidget>();
  slider.fillImage = host::Handle<host::ImageWidget>(fill);
  std::vector<float> heard;
  slider.setValueWithoutNotify(0.75f);
  slider.onValueChanged.add([&](float v) { heard.push_back(v); });
  EXPECT_TRUE(heard.empty());
  // The linked fill image follows within the call, before a frame has run.
  EXPECT_EQ(fill.fillAmount, 0.75f);
  h.frames(1);
  // (200 - 100) / 400 = 0.25. The later move to 900 would give 2 and is clamped to 1; the release
  // adds no third call.
  h.platform.down(0, 200, 600);  // a quarter of the way
  h.frames(1);
  h.platform.move(0, 900, 600);  // beyond the end: clamped
  h.frames(1);
  h.platform.up(0, 900, 600);
  h.frames(1);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
  slider.setValue(1.0f);  // no change, no call
  // NaN leaves the value at 1 and calls no listener.
  slider.setValue(std::nanf(""));
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(slider.value(), 1.0f);
}

TEST_F(Widgets, AStackLayoutLinesEntriesUpBeforeTheFrameIsDrawn) {
  auto& list = ui->addChild("Content");
  // The height starts at 0 and the pivot is at the top, so fitting the content extends the list
  // downward from the screen's top edge.
  list.addComponent<host::RectLayout>().place({0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 0});
  auto& stack = list.addComponent<host::StackLayout>(host::StackLayout::Direction::Down, 10.0f);
  stack.fitContent = true;
  for (const char* name : {"Mision1", "Mision2", "Mision4"}) {
    auto& e = list.addChild(name);
    e.addComponent<host::RectLayout>().setSizeDelta({300, 50});
  }
  list.child(1).setActive(false);  // hidden entries take no room
  h.frames(1);
  EXPECT_EQ(list.child(0).getComponent<host::RectLayout>()->screenRect().y, 0);
  // The hidden entry takes neither its 50 nor a gap: 50 + 10 = 60, and the list is 50 + 10 + 50 =
  // 110 high.
  EXPECT_EQ(list.child(2).getComponent<host::RectLayout>()->screenRect().y, 60);
  EXPECT_EQ(list.getComponent<host::RectLayout>()->size().y, 110);
}

}  // namespace
