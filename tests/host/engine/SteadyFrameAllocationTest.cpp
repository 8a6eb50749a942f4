// Once a scene has settled, a frame allocates nothing: input, time, routines, areas, widgets,
// animation and the draw list all reuse what they have. The global operator new of this test
// binary counts while a test asks it to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/animation/Animator.h"
#include "host/areas/BoxArea.h"
#include "host/areas/CircleArea.h"
#include "host/camera/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "host/time/Wait.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/StackLayout.h"
#include "support/EngineHarness.h"

#include "support/CountingAllocator.h"

namespace {

// A component that does what game code does every frame: moves, counts, writes a label.
class Busy : public host::Component {
 public:
  host::Label* label = nullptr;
  int counter = 0;
  host::Routine Wander() {
    for (;;) {
      co_await host::waitSeconds(0.5);
      co_await host::nextFrame();
    }
  }

 protected:
  void onStart() override { startRoutine(Wander()); }
  void onFrame(const host::FrameStep& step) override {
    host::Vec3 p = object().position();
    p.x += step.step * 0.01f;
    object().setPosition(p);
    ++counter;
    if (label) label->format("Monedas: {}", counter % 1000);
  }
};

TEST(SteadyFrame, AllocatesNothing) {
#ifndef GRANJA_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are not counted in sanitizer builds";
#endif
  testing_support::EngineHarness h;
  host::Time::setScale(60);
  auto& scene = h.scene();
  scene.createObject("Main Camera").addComponent<host::Camera>(8.0f);
  auto tile = host::makeSprite("tile", 1, {0, 0, 64, 32}, 32);
  auto& map = scene.createObject("Suelo").addComponent<host::Tilemap>();
  for (int x = -7; x <= 3; ++x)
    for (int y = -6; y <= 6; ++y) map.setTile({x, y, 0}, tile);
  auto ctrl = std::make_shared<host::AnimatorController>("walk");
  ctrl->addState("Walk", host::share(host::AnimationClip::spriteFrames("w", {tile, tile, tile}, 6, true)));
  auto& ui = scene.createObject("UI");
  ui.addComponent<host::Canvas>();
  auto& list = ui.addChild("List");
  list.addComponent<host::StackLayout>();
  for (int i = 0; i < 40; ++i) {
    auto& o = scene.createObject("Animal");
    o.setPosition({float(i % 8) - 4, float(i / 8) - 2, 0});
    o.addComponent<host::SpriteRenderer>(tile);
    o.addComponent<host::Animator>(ctrl);
    if (i % 2) o.addComponent<host::BoxArea>(1, 1); else o.addComponent<host::CircleArea>(0.5f);
    auto& busy = o.addComponent<Busy>();
    auto& entry = list.addChild("Entry");
    entry.addComponent<host::ImageWidget>().fill = host::FillMethod::Horizontal;
    entry.getComponent<host::RectLayout>()->setSizeDelta({200, 20});
    busy.label = &entry.addChild("Text").addComponent<host::Label>("Monedas: 000");
    entry.addComponent<host::Button>();
  }
  // A finger on the screen, moving, and another one tapping the map now and then.
  h.platform.down(0, 640, 600);
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      h.platform.move(0, 640.0f + (i % 20), 600);
      if (i % 10 == 0) h.platform.down(1, 640, 360);
      if (i % 10 == 5) h.platform.up(1, 640, 360);
      h.engine.runFrame();
    }
  };
  play(120);  // settle: every container has grown to its size
  testing_support::allocationCount = 0;
  testing_support::countingAllocations = true;
  ::operator delete(::operator new(8));  // the counter itself works (a call is never elided)
  const long probe = testing_support::allocationCount.exchange(0);
  play(120);
  testing_support::countingAllocations = false;  // before any EXPECT: a failure message allocates
  EXPECT_EQ(probe, 1);
  EXPECT_EQ(testing_support::allocationCount.load(), 0);
  EXPECT_GT(h.platform.recorder().lastFrame().size(), 143u + 40u);
}

}  // namespace
