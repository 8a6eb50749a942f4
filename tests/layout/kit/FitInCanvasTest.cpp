// How much a panel is drawn smaller to stay inside a small canvas: not at all with room to
// spare, by its size round a centred pivot, and round the pivot it hangs from otherwise.
#include <gtest/gtest.h>

#include <ostream>

#include "layout/kit/FitInCanvas.h"
#include "support/CaseNames.h"

namespace {

using host::Vec2;
using layout::farm::FitInCanvas;

struct FitCase {
  const char* name;
  Vec2 panel, pivot, at, canvas;
  float scale;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PanelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PanelFit, KeepsThePanelInsideTheCanvas) {
  const FitCase& c = GetParam();
  EXPECT_NEAR(FitInCanvas::fitScale(c.panel, c.pivot, c.at, c.canvas, 10), c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelFit,
    ::testing::Values(FitCase{"RoomToSpare", {600, 400}, {0.5f, 0.5f}, {640, 360}, {1280, 720}, 1},
                      FitCase{"CentredTooTall", {500, 640}, {0.5f, 0.5f}, {489, 275}, {978, 550}, 530.0f / 640},
                      FitCase{"CentredTooWide", {1100, 440}, {0.5f, 0.5f}, {489, 275}, {978, 550}, 958.0f / 1100},
                      // Hung 80 below the top of a 550-unit canvas: 460 units down to the margin.
                      FitCase{"HungFromTheTop", {650, 560}, {0.5f, 1}, {489, 470}, {978, 550}, 460.0f / 560},
                      FitCase{"HungAndFits", {650, 560}, {0.5f, 1}, {586, 580}, {1173, 660}, 1},
                      // Moved towards one side: the nearer edge decides.
                      FitCase{"BesideThePlot", {700, 300}, {0.5f, 0.5f}, {330, 275}, {978, 550}, 640.0f / 700},
                      FitCase{"PivotOffTheCanvas", {600, 800}, {0.5f, 1}, {489, 900}, {978, 550}, 530.0f / 800}),
    testing_support::ByName{});

}  // namespace
