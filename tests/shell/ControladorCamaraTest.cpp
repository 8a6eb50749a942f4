// The camera's pan and zoom: the map point follows the finger, the bounds hold at every move,
// pinches zoom by the frame's spread and step, the zoom keys, and what blocks or cancels them.
#include <gtest/gtest.h>

#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "shell/ControladorCamara.h"
#include "shell/UIManager.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

using Type = host::PointerEvent::Type;

class ControladorCamaraTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    host::Time::setScale(1);
    controller_ = &camera_->object().addComponent<ControladorCamara>();
    controller_->minX = -4;
    controller_->maxX = 4;
    controller_->minY = -3;
    controller_->maxY = 3;
    controller_->minZoom = 2;
    controller_->maxZoom = 8;
    frames(1);
  }
  host::Vec3 at() const { return camera_->object().position(); }
  float zoom() const { return camera_->orthographicSize(); }

  // One finger: down at `from`, then moved to each point in a frame of its own.
  void drag(host::Vec2 from, std::initializer_list<host::Vec2> to, bool lift = true) {
    pointer(Type::Down, from);
    frames(1);
    host::Vec2 last = from;
    for (host::Vec2 p : to) {
      pointer(Type::Move, p);
      frames(1);
      last = p;
    }
    if (lift) {
      pointer(Type::Up, last);
      frames(1);
    }
  }
  // Two fingers level with each other, `gap` pixels apart about the centre, then `to` apart.
  void pinch(float gap, float to) {
    pointer(Type::Down, {640 - gap / 2, 360}, 1);
    pointer(Type::Down, {640 + gap / 2, 360}, 2);
    frames(1);
    pointer(Type::Move, {640 - to / 2, 360}, 1);
    pointer(Type::Move, {640 + to / 2, 360}, 2);
    frames(1);
    pointer(Type::Up, {640 - to / 2, 360}, 1);
    pointer(Type::Up, {640 + to / 2, 360}, 2);
    frames(1);
  }

  ControladorCamara* controller_ = nullptr;
};

TEST_F(ControladorCamaraTest, TheMapPointUnderTheFingerStaysUnderIt) {
  const host::Vec3 grabbed = camera_->screenToWorld({600, 300});
  drag({600, 300}, {{640, 330}, {700, 380}}, false);
  const host::Vec3 under = camera_->screenToWorld({700, 380});
  EXPECT_NEAR(under.x, grabbed.x, 1e-4);
  EXPECT_NEAR(under.y, grabbed.y, 1e-4);
}

TEST_F(ControladorCamaraTest, ADragPastMaxXStopsThereAndDraggingBackMovesAtOnce) {
  // 72 pixels a world unit (half-height 5 on 720 pixels): 432 pixels left is 6 units right.
  drag({900, 360}, {{700, 360}, {468, 360}, {300, 360}}, false);
  EXPECT_FLOAT_EQ(at().x, 4);
  pointer(Type::Move, {200, 360});  // further that way: it stays
  frames(1);
  EXPECT_FLOAT_EQ(at().x, 4);
  pointer(Type::Move, {272, 360});  // back by one unit: it moves at once
  frames(1);
  EXPECT_LT(at().x, 4);
}

TEST_F(ControladorCamaraTest, BothAxesAreHeldWithinTheirBounds) {
  drag({640, 360}, {{1280 - 1, 719}});  // far down-right: the camera goes up-left
  EXPECT_FLOAT_EQ(at().x, -4);
  EXPECT_FLOAT_EQ(at().y, 3);
  drag({640, 360}, {{0, 0}, {-2000, -2000}});
  EXPECT_FLOAT_EQ(at().x, 4);
  EXPECT_FLOAT_EQ(at().y, -3);
}

TEST_F(ControladorCamaraTest, APinchZoomsByTheSpreadTimesTheStepWithinTheBounds) {
  controller_->zoomSpeed = 0.5f;
  // 60 pixels of spread in one frame of 1/60 game second: 0.5 units closer.
  pinch(200, 260);
  EXPECT_NEAR(zoom(), 4.5f, 1e-4);
  pinch(260, 200);
  EXPECT_NEAR(zoom(), 5.0f, 1e-4);
  pinch(100, 1200);  // far past the closest zoom
  EXPECT_FLOAT_EQ(zoom(), 2);
  pinch(1200, 1176);
  EXPECT_NEAR(zoom(), 2.2f, 1e-4);
  host::Time::setScale(60);  // the farm's: the same finger movement zooms sixty times as much
  pinch(1200, 1198);
  EXPECT_NEAR(zoom(), 3.2f, 1e-4);
  pinch(1200, 20);
  EXPECT_FLOAT_EQ(zoom(), 8);
}

TEST_F(ControladorCamaraTest, NothingMovesOrZoomsWhileMovementIsBlocked) {
  UIManager::BlockMovement = true;
  drag({640, 360}, {{300, 200}});
  pinch(100, 600);
  platform_.pressKey(host::Key::ZoomIn);
  frames(1);
  EXPECT_FLOAT_EQ(at().x, 0);
  EXPECT_FLOAT_EQ(at().y, 0);
  EXPECT_FLOAT_EQ(zoom(), 5);
}

TEST_F(ControladorCamaraTest, ThreeFingersDoNothing) {
  for (int id = 1; id <= 3; ++id) pointer(Type::Down, {400.0f + id * 100, 360}, id);
  frames(1);
  for (int id = 1; id <= 3; ++id) pointer(Type::Move, {300.0f + id * 200, 200}, id);
  frames(1);
  EXPECT_FLOAT_EQ(at().x, 0);
  EXPECT_FLOAT_EQ(zoom(), 5);
}

TEST_F(ControladorCamaraTest, TheZoomKeysStepTheZoomWithinTheBounds) {
  controller_->keyZoomStep = 2;
  platform_.pressKey(host::Key::ZoomIn);
  frames(1);
  EXPECT_FLOAT_EQ(zoom(), 3);
  platform_.pressKey(host::Key::ZoomIn);
  frames(1);
  EXPECT_FLOAT_EQ(zoom(), 2);
  for (int i = 0; i < 5; ++i) {
    platform_.pressKey(host::Key::ZoomOut);
    frames(1);
  }
  EXPECT_FLOAT_EQ(zoom(), 8);
}

TEST_F(ControladorCamaraTest, AFingerThatTravelsPastTheThresholdIsMarkedAsADrag) {
  pointer(Type::Down, {640, 360});
  frames(1);
  pointer(Type::Move, {648, 360});  // 8 pixels: still a tap
  frames(1);
  EXPECT_FALSE(engine().input().touch(0).dragged);
  pointer(Type::Move, {660, 360});
  frames(1);
  EXPECT_TRUE(engine().input().touch(0).dragged);
  pointer(Type::Move, {641, 360});  // back near the start: a drag it stays
  frames(1);
  pointer(Type::Up, {641, 360});
  frames(1);
  EXPECT_TRUE(engine().input().touch(0).dragged);
}

TEST_F(ControladorCamaraTest, AfterAPinchTheRemainingFingerPansFromTheLastRecordedStart) {
  drag({640, 360}, {}, true);  // records a start at the centre
  const host::Vec3 before = at();
  pointer(Type::Down, {500, 360}, 1);
  pointer(Type::Down, {780, 360}, 2);
  frames(1);
  pointer(Type::Up, {780, 360}, 2);
  frames(1);
  pointer(Type::Move, {520, 360}, 1);
  frames(1);
  // The start is still the centre's map point: the camera jumps to bring it under the finger.
  EXPECT_NEAR(at().x - before.x, (640.0f - 520.0f) / 72.0f, 1e-3);
}

}  // namespace
}  // namespace game_test
