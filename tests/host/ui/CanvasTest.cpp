// The screen canvas: scaling to the window, anchored layout, local points and their edges.
#include <gtest/gtest.h>

#include "host/HostPrinters.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/RectLayout.h"
#include "support/EngineHarness.h"
#include "support/CaseNames.h"

namespace {

using host::CanvasScale;
using host::SizeI;
using host::Vec2;

// scale is screen pixels per canvas unit and size is the canvas in units, so size is the window
// divided by scale: 2400 / 1.5 = 1600.
struct ScaleCase {
  CanvasScale mode;
  SizeI window;
  float scale;
  Vec2 size;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  const char* mode = c.mode == CanvasScale::Expand        ? "Expand"
                     : c.mode == CanvasScale::MatchHeight ? "MatchHeight"
                                                          : "MatchWidth";
  *os << mode << " " << c.window.w << "x" << c.window.h;
}

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, FollowsTheWindow) {
  testing_support::EngineHarness h(GetParam().window);
  auto& canvas = h.scene().createObject("UI").addComponent<host::Canvas>();
  canvas.setScaleMode(GetParam().mode);
  h.frames(1);
  EXPECT_FLOAT_EQ(canvas.scale(), GetParam().scale);
  EXPECT_NEAR(canvas.size().x, GetParam().size.x, 1e-2f);
  EXPECT_NEAR(canvas.size().y, GetParam().size.y, 1e-2f);
}

// Ratios are taken against 1280 x 720. Expand uses the smaller one, so at least that area fits:
// for 2400 x 1080, min(1.875, 1.5) = 1.5. MatchHeight uses the height alone, 768 / 720, and
// MatchWidth the width alone, 2400 / 1280 = 1.875, which leaves 1080 / 1.875 = 576 units of
// height.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScaling,
    ::testing::Values(ScaleCase{CanvasScale::Expand, {1280, 720}, 1, {1280, 720}},
                      ScaleCase{CanvasScale::Expand, {2560, 1440}, 2, {1280, 720}},
                      ScaleCase{CanvasScale::Expand, {2400, 1080}, 1.5f, {1600, 720}},   // a wide phone
                      ScaleCase{CanvasScale::Expand, {1024, 768}, 0.8f, {1280, 960}},    // a tablet
                      ScaleCase{CanvasScale::MatchHeight, {1024, 768}, 768.0f / 720, {960, 720}},
                      ScaleCase{CanvasScale::MatchWidth, {2400, 1080}, 1.875f, {1280, 576}}),
    testing_support::ByPrint());

class Layout : public ::testing::Test {
 protected:
  Layout() {
    auto& ui = h.scene().createObject("UI");
    canvas = &ui.addComponent<host::Canvas>();
    panelObj = &ui.addChild("Panel");
    panel = &panelObj->addComponent<host::RectLayout>();
  }
  testing_support::EngineHarness h{SizeI{2560, 1440}};  // everything on screen is x2
  host::Canvas* canvas;
  host::GameObject* panelObj;
  host::RectLayout* panel;
};

TEST_F(Layout, AnchorsPivotAndPositionPlaceTheRectangle) {
  h.frames(1);
  // Arguments are anchor, pivot, position and size. The corner (1280, 720) plus (-10, -20) is
  // (1270, 700). On screen the right edge is 2540, less a width of 400 gives 2140, and the top is
  // (720 - 700) x 2 = 40.
  panel->place({1, 1}, {1, 1}, {-10, -20}, {200, 100});  // top-right corner, inset
  EXPECT_EQ(panelObj->localPosition().xy(), (Vec2{1270, 700}));
  EXPECT_EQ(panel->screenRect(), (host::RectF{2140, 40, 400, 200}));
  // An inset of 50 on each side leaves 1280 - 100 by 720 - 100 units. Both checks read the result
  // with no frame in between.
  panel->fillParent(50);
  EXPECT_EQ(panel->size(), (Vec2{1180, 620}));
  EXPECT_EQ(panel->screenRect(), (host::RectF{100, 100, 2360, 1240}));
}

TEST_F(Layout, MovingTheObjectMovesTheAnchoredPosition) {
  panel->place({0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
  panelObj->setPosition({300, 200, 0});
  // Setting the object's position writes back into the layout. The anchor is the canvas origin
  // here, so both values agree.
  EXPECT_EQ(panel->anchoredPosition(), (Vec2{300, 200}));
  auto& child = panelObj->addChild("Hook");
  auto& r = child.addComponent<host::RectLayout>();
  r.place({0.5f, 1}, {0.5f, 1}, {0, 0}, {10, 10});
  EXPECT_EQ(child.position().xy(), (Vec2{300, 225}));  // the top centre of the panel
  child.setPosition({310, 180, 0});
  // Measured from the anchor, the panel's top centre: 310 - 300 = 10 and 180 - 225 = -45.
  EXPECT_EQ(r.anchoredPosition(), (Vec2{10, -45}));
}

TEST_F(Layout, AWidgetMovedUnderAnotherKeepsItsPlaceThenFollowsIt) {
  // The mine's hook grabbing a nugget: the nugget becomes a child of the hook where it is.
  panel->place({0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {40, 40});  // the hook, canvas (640, 620)
  // Half a turn points the hook's own axes the other way, so a mistake in converting the nugget's
  // place into hook space would show.
  panelObj->setLocalRotation(180);
  auto& nugget = canvas->object().addChild("Oro");
  auto& nr = nugget.addComponent<host::RectLayout>();
  nr.place({0, 0}, {0.5f, 0.5f}, {600, 300}, {20, 20});
  nugget.setParent(panelObj);
  EXPECT_NEAR(nugget.position().x, 600, 1e-3f);
  EXPECT_NEAR(nugget.position().y, 300, 1e-3f);
  // The anchor is at the canvas top, so going from -100 to -50 raises the hook by 50. The nugget
  // rises too, from 300 to 350, though the hook's own up axis points down.
  panel->setAnchoredPosition({0, -50});  // the hook reels in by 50
  EXPECT_NEAR(nugget.position().x, 600, 1e-3f);
  EXPECT_NEAR(nugget.position().y, 350, 1e-3f);
}

TEST_F(Layout, AWindowResizeLaysEverythingOutAgain) {
  panel->place({1, 0}, {1, 0}, {0, 0}, {100, 100});  // bottom-right corner
  h.frames(1);
  EXPECT_EQ(panel->screenRect(), (host::RectF{2360, 1240, 200, 200}));
  h.platform.setScreen({2400, 1080});  // canvas 1600 x 720 at scale 1.5
  h.frames(1);
  // The right edge is now at 1600 units, so x = (1600 - 100) x 1.5 = 2250 and y = (720 - 100) x
  // 1.5 = 930.
  EXPECT_EQ(panel->screenRect(), (host::RectF{2250, 930, 150, 150}));
}

struct EdgeCase {
  Vec2 screen;
  bool inside;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << "at " << c.screen.x << " " << c.screen.y << (c.inside ? " inside" : " outside");
}

class PanelEdges : public Layout, public ::testing::WithParamInterface<EdgeCase> {};

// The panel covers canvas x 100..300, y 100..200, i.e. screen x 200..600, y 1040..1240.
// Left and bottom edges are inside, right and top edges outside.
TEST_P(PanelEdges, LeftAndBottomAreInRightAndTopAreOut) {
  panel->place({0, 0}, {0, 0}, {100, 100}, {200, 100});
  EXPECT_EQ(panel->containsScreenPoint(GetParam().screen), GetParam().inside);
}

// Screen y runs down, so the bottom edge, which is inside, has the larger value 1240 and the top
// edge the smaller 1040. The last two cases lie a tenth of a pixel off the edges.
INSTANTIATE_TEST_SUITE_P(Points, PanelEdges,
                         ::testing::Values(EdgeCase{{200, 1100}, true},    // left edge
                                           EdgeCase{{600, 1100}, false},   // right edge
                                           EdgeCase{{400, 1240}, true},    // bottom edge
                                           EdgeCase{{400, 1040}, false},   // top edge
                                           EdgeCase{{599.9f, 1040.1f}, true},
                                           EdgeCase{{199.9f, 1100}, false}),
    testing_support::ByPrint());

TEST_F(Layout, ScreenPointToLocalPointAroundThePivot) {
  panel->place({0, 0}, {0.5f, 0.5f}, {200, 150}, {200, 100});
  Vec2 local;
  // Canvas (200, 150) is screen (400, (720 - 150) x 2) = (400, 1140). That is the pivot, so the
  // local point is zero.
  ASSERT_TRUE(panel->screenToLocal({400, 1140}, local));  // the centre
  EXPECT_EQ(local, (Vec2{0, 0}));
  ASSERT_TRUE(panel->screenToLocal({200, 1240}, local));  // the lower-left corner
  EXPECT_EQ(local, (Vec2{-100, -50}));
  EXPECT_EQ(panel->localRect(), (host::RectF{-100, -50, 200, 100}));
  panelObj->setLocalRotation(90);
  // The offset from the centre is (0, 50); undoing the 90 degree turn makes it (50, 0) in the
  // panel's own axes.
  ASSERT_TRUE(panel->screenToLocal({400, 1040}, local));  // canvas point 50 above the centre
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(Layout, ImagesDrawInTreeOrderWithTheirFill) {
  panel->place({0, 0}, {0, 0}, {0, 0}, {100, 40});
  auto& bar = panelObj->addComponent<host::ImageWidget>();
  bar.color = host::Color{255, 0, 0, 255};
  bar.fill = host::FillMethod::Horizontal;
  bar.fillAmount = 0.25f;
  auto& top = panelObj->addChild("Top");
  top.addComponent<host::ImageWidget>().color = host::Color{0, 0, 255, 128};
  // No RectLayout was added by hand: it came with the ImageWidget, so the lookup finds one.
  top.getComponent<host::RectLayout>()->fillParent();
  h.frames(1);
  const auto& cmds = h.platform.recorder().lastFrame();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, host::DrawKind::Rect);
  EXPECT_EQ(cmds[0].dst, (host::RectF{0, 1360, 50, 80}));  // a quarter of 200 pixels
  // The parent is drawn first, so the child lies on top. The child fills the panel's whole 200
  // pixels, not the quarter its parent's fill draws.
  EXPECT_EQ(cmds[1].color, (host::Color{0, 0, 255, 128}));
  EXPECT_EQ(cmds[1].dst, (host::RectF{0, 1360, 200, 80}));
}

}  // namespace
