/*
 * Checks how the camera maps between screen pixels and world units on an engine without a real
 * window. The parameterised test turns a screen point into a world point and feeds the result
 * back, so an error in either direction shows. A separate test checks the visible corners, which
 * depend on the half height and on the screen size the engine passes on in a frame.
 */
#include <gtest/gtest.h>

#include "host/HostPrinters.h"
#include "host/camera/Camera.h"
#include "host/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/CaseNames.h"

namespace {

using host::Vec2;
using host::Vec3;

// With half height 5, 720 pixels hold 10 units, or 72 pixels per unit; the left edge is then 640 /
// 72 = 8.8889 units from the centre.
struct Case {
  Vec3 cameraAt;
  float halfHeight;
  Vec2 screen;
  Vec3 world;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "camera " << c.cameraAt.x << " " << c.cameraAt.y << " " << c.cameraAt.z << " half " << c.halfHeight
      << " screen " << c.screen.x << " " << c.screen.y;
}

class CameraMapping : public ::testing::TestWithParam<Case> {};

TEST_P(CameraMapping, ScreenToWorldAndBack) {
  testing_support::EngineHarness h({1280, 720});
  auto& o = h.scene().createObject("Main Camera");
  o.setPosition(GetParam().cameraAt);
  auto& cam = o.addComponent<host::Camera>(GetParam().halfHeight);
  const Vec3 w = cam.screenToWorld(GetParam().screen);
  EXPECT_NEAR(w.x, GetParam().world.x, 1e-4f);
  EXPECT_NEAR(w.y, GetParam().world.y, 1e-4f);
  EXPECT_EQ(w.z, GetParam().cameraAt.z);
  const Vec2 s = cam.worldToScreen(w);
  EXPECT_NEAR(s.x, GetParam().screen.x, 1e-3f);
  EXPECT_NEAR(s.y, GetParam().screen.y, 1e-3f);
}

// 720 pixels hold 2 x half-height world units; screen y grows downwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraMapping,
    ::testing::Values(Case{{0, 0, 0}, 5, {640, 360}, {0, 0, 0}}, Case{{0, 0, 0}, 5, {0, 0}, {-8.8889f, 5, 0}},
                      Case{{0, 0, 0}, 5, {1280, 720}, {8.8889f, -5, 0}},
                      Case{{3, -2, -10}, 2, {640, 0}, {3, 0, -10}},
                      Case{{3, -2, 0}, 10, {1280, 360}, {3 + 17.7778f, -2, 0}}),
    testing_support::ByPrint());

TEST(Camera, ViewCornersFollowTheZoomAndTheScreen) {
  // An aspect of 2 with half height 2 gives a half width of 4.
  testing_support::EngineHarness h({1000, 500});
  auto& cam = h.scene().createObject("Cam").addComponent<host::Camera>(2.0f);
  h.frames(1);  // the engine hands the screen size to the camera
  EXPECT_EQ(cam.aspect(), 2.0f);
  EXPECT_EQ(cam.viewMin(), (Vec2{-4, -2}));
  EXPECT_EQ(cam.viewMax(), (Vec2{4, 2}));
  cam.setOrthographicSize(0);  // refused down to the smallest size
  EXPECT_GT(cam.orthographicSize(), 0);
}

}  // namespace
