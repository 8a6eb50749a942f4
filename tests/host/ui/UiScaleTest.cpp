// The player's text size and what it does to a screen canvas: the plain scale at Pequeño,
// readable text on small screens at Normal and Grande as far as the panels' room allows, never
// smaller than the plain scale, and every canvas following a change at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectLayout.h"
#include "host/ui/UiScale.h"
#include "support/CaseNames.h"
#include "support/EngineHarness.h"

namespace {

using host::SizeI;
using host::TextScale;
using host::UiScale;

struct StepCase {
  const char* name;
  SizeI screen;
  TextScale step;
  float scale;  // screen pixels per reference unit
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class TextScaleSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(TextScaleSteps, RaiseTheCanvasScaleAsFarAsThePanelsRoomAllows) {
  const StepCase& c = GetParam();
  const float s = UiScale::expandScale(c.screen, {1280, 720}, c.step);
  EXPECT_NEAR(s, c.scale, 1e-4f);
  const float plain = std::min(c.screen.w / 1280.0f, c.screen.h / 720.0f);
  EXPECT_GE(s, plain) << "a step never draws smaller than the plain scale";
  const UiScale::Step step = UiScale::step(c.step);
  const float smallest = UiScale::kSmallestText * s;
  const bool roomy = c.screen.w / s > step.minimumCanvas.w + 0.5f && c.screen.h / s > step.minimumCanvas.h + 0.5f;
  // Either the smallest text reaches the step's pixel floor, or the room stopped the raise
  // (or the plain scale was already above it).
  if (smallest + 1e-3f < step.smallestPixels) {
    EXPECT_TRUE(!roomy || s == plain) << "stopped short of " << step.smallestPixels << " px with room to spare";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TextScaleSteps,
    ::testing::Values(StepCase{"Phone640x360Small", {640, 360}, TextScale::Small, 0.5f},
                      StepCase{"Phone640x360Normal", {640, 360}, TextScale::Normal, 12.0f / 22},
                      StepCase{"Phone640x360Large", {640, 360}, TextScale::Large, 14.4f / 22},
                      StepCase{"Desktop1280x720Small", {1280, 720}, TextScale::Small, 1},
                      StepCase{"Desktop1280x720Normal", {1280, 720}, TextScale::Normal, 1},
                      StepCase{"Desktop1280x720Large", {1280, 720}, TextScale::Large, 1.2f},
                      StepCase{"Wide2400x1080Normal", {2400, 1080}, TextScale::Normal, 1.5f},
                      StepCase{"Wide2400x1080Large", {2400, 1080}, TextScale::Large, 1.8f},
                      StepCase{"Portrait720x1280Normal", {720, 1280}, TextScale::Normal, 0.5625f},
                      StepCase{"Portrait720x1280Large", {720, 1280}, TextScale::Large, 0.675f},
                      // So small that the panels' room stops the raise before 12 pixels.
                      StepCase{"Tiny480x270Normal", {480, 270}, TextScale::Normal, 270.0f / 660}),
    testing_support::ByName{});

TEST(TextScaleNames, RoundTripAndRefuseEverythingElse) {
  for (TextScale s : {TextScale::Small, TextScale::Normal, TextScale::Large}) {
    EXPECT_EQ(UiScale::fromName(UiScale::name(s)), s);
    EXPECT_EQ(UiScale::next(UiScale::next(UiScale::next(s))), s);
  }
  EXPECT_EQ(UiScale::caption(TextScale::Small), "Texto: Pequeño");
  EXPECT_EQ(UiScale::caption(TextScale::Normal), "Texto: Normal");
  EXPECT_EQ(UiScale::caption(TextScale::Large), "Texto: Grande");
  EXPECT_EQ(UiScale::next(TextScale::Large), TextScale::Small);
  for (const char* bad : {"", "Normal", "LARGE", "grande", " small", "huge"}) EXPECT_FALSE(UiScale::fromName(bad)) << bad;
}

TEST(TextScaleCanvas, EveryScreenCanvasFollowsAChangeAndAWorldCanvasNone) {
  testing_support::EngineHarness h(SizeI{640, 360});
  auto& ui = h.scene().createObject("UI");
  auto& canvas = ui.addComponent<host::Canvas>();
  host::GameObject& corner = ui.addChild("Esquina");
  auto& rect = corner.addComponent<host::RectLayout>();
  rect.place({1, 1}, {1, 1}, {0, 0}, {100, 50});  // the top-right corner
  auto& playfield = h.scene().createObject("Mina").addComponent<host::Canvas>();
  playfield.setFollowsTextSize(false);
  auto& world = h.scene().createObject("Mundo").addComponent<host::Canvas>(host::CanvasMode::World, SizeI{76, 34});
  h.frames(1);
  EXPECT_EQ(UiScale::current(), TextScale::Normal);
  EXPECT_NEAR(canvas.scale(), 12.0f / 22, 1e-4f);
  UiScale::set(TextScale::Small);
  h.frames(1);
  EXPECT_FLOAT_EQ(canvas.scale(), 0.5f);
  EXPECT_NEAR(canvas.size().x, 1280, 1e-2f);
  // The widgets hanging from the edges are laid out again with the canvas.
  EXPECT_NEAR(rect.screenRect().x + rect.screenRect().w, 640, 1e-2f);
  EXPECT_NEAR(rect.screenRect().w, 50, 1e-2f);
  UiScale::set(TextScale::Large);
  h.frames(1);
  EXPECT_NEAR(rect.screenRect().w, 100 * 14.4f / 22, 1e-2f);
  EXPECT_NEAR(rect.screenRect().x + rect.screenRect().w, 640, 1e-2f);
  EXPECT_FLOAT_EQ(playfield.scale(), 0.5f) << "a playfield keeps the plain scale at every step";
  EXPECT_FLOAT_EQ(world.scale(), 1);
  EXPECT_EQ(world.size(), (host::Vec2{76, 34}));
}

}  // namespace
