// The newcomer's tending drag on the real farm: carrots that ask for water side by side are
// each watered once by one finger that goes down on the first, crosses the others and lifts,
// in a row, down a column and round a corner.
#include "NewcomerHands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "BalanceGame.h"
#include "FarmCounters.h"
#include "PlotViews.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using balance::PlotView;
using balance::PlotWants;

struct DragCase {
  std::string name;
  std::vector<CellPos> path;  // free plots of a new farm, each beside the one before
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class TendingDrag : public ::testing::TestWithParam<DragCase> {
 protected:
  std::vector<PlotView> viewsOf(const std::vector<CellPos>& cells) const {
    std::vector<PlotView> out;
    for (const PlotView& v : balance::plotViews(game.farm()))
      if (std::find(cells.begin(), cells.end(), v.cell) != cells.end()) out.push_back(v);
    return out;
  }
  bool allAskForWater(const std::vector<CellPos>& cells) const {
    const std::vector<PlotView> views = viewsOf(cells);
    return views.size() == cells.size() &&
           std::all_of(views.begin(), views.end(), [](const PlotView& v) { return v.wants == PlotWants::Water; });
  }
  // Carrots on the path's plots through the panel, the seed picker and planting mode, as a
  // player plants them.
  void plantCarrots(const std::vector<CellPos>& cells) {
    ASSERT_TRUE(game.press("BotonRacha1"));
    ASSERT_TRUE(game.press("BotonCerrarRacha"));
    game.frames(2);  // the guide shows once the reward's screen has gone
    ASSERT_TRUE(game.press("BotonSaltarPrimerosPasos"));
    game.frames(2);
    ASSERT_TRUE(game.tapCell("MapaParcelas", cells.front().x, cells.front().y));
    ASSERT_TRUE(game.press("BotonPlantar"));
    ASSERT_TRUE(game.press("BotonZanahoria"));
    ASSERT_TRUE(game.press("BotonConfirmarPlantar"));
    game.frames(2);
    for (std::size_t i = 1; i < cells.size(); ++i) ASSERT_TRUE(game.tapCell("MapaParcelas", cells[i].x, cells[i].y));
    ASSERT_TRUE(game.press("BotonTerminarPlantar"));
    game.frames(2);
  }

  testing_support::TempDir folder;
  balance::BalanceGame game{balance::GameSetup{folder.path() / "farm", 1, {2026, 5, 4}, GRANJA_ASSET_DIR}};
  balance::PersonPace pace{7};
  balance::NewcomerHands hands{game, pace};
};

TEST_P(TendingDrag, WatersEachThirstyPlotItCrossesOnceWithOneGesture) {
  const std::vector<CellPos>& path = GetParam().path;
  ASSERT_NO_FATAL_FAILURE(plantCarrots(path));
  // Until the last one planted asks (a carrot asks after a phase of ten seconds).
  for (int second = 0; second < 60 && !allAskForWater(path); ++second) game.frames(balance::kFramesPerSecond);
  ASSERT_TRUE(allAskForWater(path)) << "the carrots never asked for water";
  const std::vector<PlotView> before = viewsOf(path);
  const int water = balance::readCounters(game).water;

  ASSERT_GE(hands.tend(path), 0) << "the drag could not start on the first plot";
  game.frames(2);

  EXPECT_EQ(hands.taps(), 1) << "one finger down and up, not a tap a plot";
  EXPECT_EQ(balance::readCounters(game).water, water - 5 * static_cast<int>(path.size()));
  for (const PlotView& after : viewsOf(path)) {
    const auto was =
        std::find_if(before.begin(), before.end(), [&](const PlotView& v) { return v.cell == after.cell; });
    ASSERT_NE(was, before.end());
    EXPECT_NE(after.wants, PlotWants::Water) << "(" << after.cell.x << ", " << after.cell.y << ") still asks";
    EXPECT_EQ(after.wateringsLeft, was->wateringsLeft - 1) << "(" << after.cell.x << ", " << after.cell.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, TendingDrag,
                         ::testing::Values(DragCase{"TwoInARow", {{-2, -2, 0}, {-1, -2, 0}}},
                                           DragCase{"ThreeDownAColumn", {{-2, -2, 0}, {-2, -1, 0}, {-2, 0, 0}}},
                                           DragCase{"RoundACorner", {{-2, -2, 0}, {-1, -2, 0}, {-1, -1, 0}}}),
                         testing_support::ByName{});

}  // namespace
