// An idle scene is not drawn frame after frame: the engine draws a frame only when its picture
// differs from the one on screen, when the platform lost that picture, or once in a while as a
// safety net; every frame still runs the game.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/camera/Camera.h"
#include "host/render/FrameChanges.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "support/CaseNames.h"
#include "support/EngineHarness.h"

namespace {

struct FrameCounter : host::Component {
  int frames = 0;
  void onFrame(const host::FrameStep&) override { ++frames; }
};

// A camera, a sign in the world and a countdown label on a screen canvas.
struct IdleScene {
  testing_support::EngineHarness h;
  host::Camera* camera;
  host::GameObject* sign;
  host::Label* countdown;
  FrameCounter* counter;

  IdleScene() {
    auto& cam = h.scene().createObject("Main Camera");
    camera = &cam.addComponent<host::Camera>(5.0f);  // 72 px per unit on 1280 x 720
    sign = &h.scene().createObject("Sign");
    sign->addComponent<host::SpriteRenderer>(host::makeSprite("sign", 1, {0, 0, 32, 32}, 32));
    counter = &sign->addComponent<FrameCounter>();
    auto& ui = h.scene().createObject("UI");
    ui.addComponent<host::Canvas>();
    auto& text = ui.addChild("Countdown");
    countdown = &text.addComponent<host::Label>("0:42");
    text.getComponent<host::RectLayout>()->fillParent();
    h.engine.setDefaultFont(7);
  }
  std::uint64_t drawn() const { return h.engine.framesDrawn(); }
  const host::DrawCommand* lastText() {
    for (const host::DrawCommand& c : h.platform.recorder().lastFrame())
      if (c.kind == host::DrawKind::Text) return &c;
    return nullptr;
  }
};

TEST(EngineRedraw, AnIdleSceneIsDrawnOnceWhileEveryFrameStillRuns) {
  IdleScene s;
  s.h.frames(60);
  EXPECT_EQ(s.h.engine.framesRun(), 60u);
  EXPECT_EQ(s.drawn(), 1u);
  EXPECT_EQ(s.counter->frames, 60) << "game logic runs in the frames not drawn";
  EXPECT_FALSE(s.h.platform.lastFrameDrawn()) << "the platform hears the frame was not drawn";
  EXPECT_EQ(s.h.platform.recorder().frames(), 1u);
}

TEST(EngineRedraw, TheSafetyNetDrawsAnUnchangedPictureEveryFewSeconds) {
  IdleScene s;
  std::vector<int> drawnAt;
  for (int frame = 1; frame <= 7 * 60; ++frame) {
    s.h.frames(1);
    if (s.h.platform.lastFrameDrawn()) drawnAt.push_back(frame);
  }
  // The first frame, then once per interval of 1/60-second frames (their clock is a sum of
  // floats: an interval may take one frame more).
  const int perInterval = static_cast<int>(host::FrameChanges::kSafetyRedrawSeconds * 60);
  ASSERT_EQ(drawnAt.size(), 4u);
  EXPECT_EQ(drawnAt[0], 1);
  for (std::size_t i = 1; i < drawnAt.size(); ++i) {
    EXPECT_GE(drawnAt[i] - drawnAt[i - 1], perInterval);
    EXPECT_LE(drawnAt[i] - drawnAt[i - 1], perInterval + 1);
  }
}

// Each change is drawn in the frame it happens, and only there.
struct SceneChange {
  std::string name;
  std::function<void(IdleScene&)> apply;
};

void PrintTo(const SceneChange& c, std::ostream* os) { *os << c.name; }

class EngineRedrawChange : public testing::TestWithParam<SceneChange> {};

TEST_P(EngineRedrawChange, IsDrawnInItsFrame) {
  IdleScene s;
  s.h.frames(10);
  ASSERT_EQ(s.drawn(), 1u);
  GetParam().apply(s);
  s.h.frames(1);
  EXPECT_EQ(s.drawn(), 2u);
  EXPECT_TRUE(s.h.platform.lastFrameDrawn());
  s.h.frames(10);
  EXPECT_EQ(s.drawn(), 2u) << "after the change the scene is idle again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EngineRedrawChange,
    testing::Values(SceneChange{"a sign moved a pixel",
                                [](IdleScene& s) {
                                  s.sign->setPosition({1.0f / 72, 0, 0});
                                }},
                    SceneChange{"a sign hidden", [](IdleScene& s) { s.sign->setActive(false); }},
                    SceneChange{"a countdown ticked", [](IdleScene& s) { s.countdown->setText("0:41"); }},
                    SceneChange{"the camera panned",
                                [](IdleScene& s) {
                                  s.camera->object().setPosition({0.5f, 0, 0});
                                }},
                    SceneChange{"the camera zoomed", [](IdleScene& s) { s.camera->setOrthographicSize(4.0f); }},
                    SceneChange{"the window resized",
                                [](IdleScene& s) {
                                  s.h.platform.setScreen({1024, 768});
                                }},
                    SceneChange{"the window uncovered", [](IdleScene& s) { s.h.platform.losePicture(); }}),
    testing_support::ByName{});

TEST(EngineRedraw, TheFrameDrawnShowsTheTextOfItsOwnFrame) {
  IdleScene s;
  s.h.frames(3);
  s.countdown->setText("0:41");
  s.h.frames(3);
  ASSERT_NE(s.lastText(), nullptr);
  EXPECT_EQ(*s.lastText()->text, "0:41");
}

// A picture that moves less than a pixel a frame (a sign bobbing slowly) is drawn when it
// reaches another pixel, not every frame.
TEST(EngineRedraw, ASlowlyMovingPictureIsDrawnOncePerPixelItCrosses) {
  IdleScene s;
  s.h.frames(1);
  const float pixel = 1.0f / 72;
  for (int i = 1; i <= 100; ++i) {
    s.sign->setPosition({0, i * pixel / 10, 0});  // a tenth of a pixel a frame
    s.h.frames(1);
  }
  EXPECT_GE(s.drawn(), 10u);
  EXPECT_LE(s.drawn(), 12u);
}

TEST(EngineRedraw, APlatformThatDrawsEveryFrameGetsEveryFrame) {
  IdleScene s;
  s.h.platform.setDrawsEveryFrame(true);
  s.h.frames(20);
  EXPECT_EQ(s.drawn(), 20u);
  EXPECT_EQ(s.h.platform.recorder().frames(), 20u);
}

}  // namespace
