// The farm's diamond grid: centres, corners and world-to-cell are exact inverses, the point
// one world unit above a centre lies in the cell (x + 1, y + 1), and tiles draw back to front.
#include <gtest/gtest.h>

#include <limits>

#include "host/HostPrinters.h"
#include "host/camera/Camera.h"
#include "host/render/RecordingRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "support/EngineHarness.h"
#include "support/CaseNames.h"

namespace {

using host::Cell;
using host::Vec3;

class Grid : public ::testing::Test {
 protected:
  Grid() {
    auto& o = h.scene().createObject("Suelo");
    map = &o.addComponent<host::Tilemap>();
  }
  testing_support::EngineHarness h;
  host::Tilemap* map;
};

struct CentreCase {
  Cell cell;
  Vec3 centre;
};

void PrintTo(const CentreCase& c, std::ostream* os) { *os << "cell " << c.cell.x << " " << c.cell.y; }

class IsoCentres : public Grid, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(IsoCentres, CentreCornerAndBackAgain) {
  const auto& c = GetParam();
  EXPECT_EQ(map->cellCenter(c.cell), c.centre);
  EXPECT_EQ(map->cellCorner(c.cell), (c.centre - Vec3{0, 0.5f, 0}));
  EXPECT_EQ(map->worldToCell(c.centre), c.cell);
  EXPECT_EQ(map->worldToCell(map->cellCorner(c.cell)), c.cell);
  // The sign rule: one unit above the centre of (x, y) lies in (x + 1, y + 1).
  EXPECT_EQ(map->worldToCell(c.centre + Vec3{0, 1, 0}), (c.cell + Cell{1, 1, 0}));
}

// centre(x, y) = ((x - y) * 1, (x + y) * 0.5)
INSTANTIATE_TEST_SUITE_P(
    Cells, IsoCentres,
    ::testing::Values(CentreCase{{0, 0, 0}, {0, 0, 0}}, CentreCase{{1, 0, 0}, {1, 0.5f, 0}},
                      CentreCase{{0, 1, 0}, {-1, 0.5f, 0}}, CentreCase{{-7, -6, 0}, {-1, -6.5f, 0}},
                      CentreCase{{3, 6, 0}, {-3, 4.5f, 0}}, CentreCase{{-7, 6, 0}, {-13, -0.5f, 0}},
                      CentreCase{{3, -6, 0}, {9, -1.5f, 0}}, CentreCase{{-1, -1, 0}, {0, -1, 0}}),
    testing_support::ByPrint());

struct PointCase {
  Vec3 point;
  Cell cell;
};

void PrintTo(const PointCase& c, std::ostream* os) {
  *os << "point " << c.point.x << " " << c.point.y << " " << c.point.z;
}

class IsoPoints : public Grid, public ::testing::WithParamInterface<PointCase> {};

TEST_P(IsoPoints, LandInTheDiamondTheyLieIn) { EXPECT_EQ(map->worldToCell(GetParam().point), GetParam().cell); }

// Diamond of (0, 0): |x| + 2|y| <= 1 around the origin. Edges go to the cell above them.
INSTANTIATE_TEST_SUITE_P(
    Points, IsoPoints,
    ::testing::Values(PointCase{{0.99f, 0, 0}, {0, 0, 0}}, PointCase{{-0.99f, 0, 0}, {0, 0, 0}},
                      PointCase{{0, 0.49f, 0}, {0, 0, 0}}, PointCase{{0, -0.49f, 0}, {0, 0, 0}},
                      PointCase{{0, 0.5f, 0}, {1, 1, 0}},     // top vertex: the cell above
                      PointCase{{0.5f, 0.25f, 0}, {1, 0, 0}},  // upper-right edge
                      PointCase{{-0.5f, 0.25f, 0}, {0, 1, 0}}, // upper-left edge
                      PointCase{{0.5f, -0.25f, 0}, {0, 0, 0}}, // lower-right edge belongs to us
                      PointCase{{0, -0.5f, 0}, {0, 0, 0}},     // bottom vertex: the corner
                      PointCase{{-20.3f, -7.7f, 0}, {-18, 2, 0}}, PointCase{{0, 0, 2.5f}, {0, 0, 2}}),
    testing_support::ByPrint());

TEST_F(Grid, InversesHoldWhereverTheMapObjectStands) {
  map->object().setPosition({0.1f, -3.3f, 0});
  for (int x = -9; x <= 9; ++x)
    for (int y = -9; y <= 9; ++y) {
      const Cell c{x, y, 0};
      ASSERT_EQ(map->worldToCell(map->cellCenter(c)), c);
      ASSERT_EQ(map->worldToCell(map->cellCorner(c)), c);
      ASSERT_EQ(map->worldToCell(map->cellCenter(c) + Vec3{0, 1, 0}), (Cell{x + 1, y + 1, 0}));
    }
}

TEST_F(Grid, RectangularCells) {
  auto& map2 = h.scene().createObject("Rect").addComponent<host::Tilemap>(host::GridShape::Rectangular,
                                                                           host::Vec2{1, 1});
  EXPECT_EQ(map2.cellCenter({-1, 2, 0}), (Vec3{-0.5f, 2.5f, 0}));
  EXPECT_EQ(map2.cellCorner({-1, 2, 0}), (Vec3{-1, 2, 0}));
  EXPECT_EQ(map2.worldToCell({-0.01f, 2.99f, 0}), (Cell{-1, 2, 0}));
  EXPECT_EQ(map2.worldToCell({0, 3, 0}), (Cell{0, 3, 0}));
}

// At the far ends of the coordinates the sums and differences of x and y exceed an int: the
// centre and corner still lie far out on the right side (never wrapped round near the origin),
// and so far out a point gives the farthest cell instead of an undefined conversion.
TEST_F(Grid, TheFarthestCellsStayFarAndFarPointsGiveTheFarthestCells) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const Vec3 centre = map->cellCenter({kMax, kMin, 0});
  EXPECT_GT(centre.x, 4e9f);
  EXPECT_NEAR(centre.y, -0.25f, 1.0f);
  EXPECT_GT(map->cellCorner({kMax, kMin, 0}).x, 4e9f);
  EXPECT_GT(map->cellCenter({kMax, kMax, 0}).y, 2e9f);
  EXPECT_LT(map->cellCorner({kMin, kMin, 0}).y, -2e9f);
  EXPECT_EQ(map->worldToCell({0, 1e30f, 0}), (Cell{kMax, kMax, 0}));
  EXPECT_EQ(map->worldToCell({1e30f, 0, 0}), (Cell{kMax, kMin, 0}));
  EXPECT_EQ(map->worldToCell({std::numeric_limits<float>::quiet_NaN(), 0, 0}).x, 0);
}

TEST_F(Grid, TheMapCoversTheBoxOfItsTiles) {
  EXPECT_FALSE(map->cellRange());
  EXPECT_FALSE(map->covers({0, 0, 0}));
  auto green = host::makeSprite("verde", 1, {0, 0, 64, 32}, 32);
  map->setTile({-7, 2, 0}, green);
  map->setTile({3, -6, 0}, green);
  ASSERT_TRUE(map->cellRange());
  EXPECT_EQ(map->cellRange()->minX, -7);
  EXPECT_EQ(map->cellRange()->maxY, 2);
  EXPECT_TRUE(map->covers({0, 0, 0}));  // inside the box, empty or not
  EXPECT_FALSE(map->covers({4, 0, 0}));
  EXPECT_FALSE(map->covers({std::numeric_limits<int>::max(), 0, 0}));
}

TEST_F(Grid, SetReadTestAndClearTiles) {
  auto green = host::makeSprite("verde", 1, {0, 0, 64, 32}, 32);
  auto grey = host::makeSprite("gris", 1, {64, 0, 64, 32}, 32);
  EXPECT_FALSE(map->hasTile({-7, -6, 0}));
  map->setTile({-7, -6, 0}, green);
  map->setTile({3, 6, 0}, grey);
  map->setTile({0, 0, 0}, green);
  EXPECT_EQ(map->tile({-7, -6, 0}), green);  // survived the map growing around it
  EXPECT_EQ(map->tile({3, 6, 0}), grey);
  EXPECT_EQ(map->tile({1, 1, 0}), nullptr);
  EXPECT_EQ(map->tile({100, 0, 0}), nullptr);
  EXPECT_EQ(map->tileCount(), 3u);
  map->clearTile({0, 0, 0});
  map->clearTile({50, 50, 0});  // outside: nothing happens
  EXPECT_FALSE(map->hasTile({0, 0, 0}));
  EXPECT_EQ(map->tileCount(), 2u);
}

TEST_F(Grid, TilesDrawBackToFrontLowerCellsLater) {
  auto& cam = h.scene().createObject("Camera").addComponent<host::Camera>(10.0f);
  (void)cam;
  auto tile = host::makeSprite("t", 1, {0, 0, 64, 32}, 32);
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) map->setTile({x, y, 0}, tile);
  h.frames(1);
  const auto& cmds = h.platform.recorder().lastFrame();
  ASSERT_EQ(cmds.size(), 9u);
  for (std::size_t i = 1; i < cmds.size(); ++i)
    EXPECT_GE(cmds[i].dst.y, cmds[i - 1].dst.y) << i;  // screen y never goes back up
  EXPECT_LT(cmds.front().dst.y, cmds.back().dst.y);
}

}  // namespace
