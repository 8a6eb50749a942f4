// Animals walking in their pens: where they may step, how they face, and when they move.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "animals/AnimalBehavior.h"
#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

class AnimalBehaviorTest : public GameSceneTest {
 protected:
  AnimalBehavior& animal(std::vector<CellPos> cells) {
    if (!layer_) layer_ = &scene().createObject("Animales").addComponent<host::Tilemap>();
    auto c = std::make_shared<host::AnimatorController>("Andar");
    c->addState(AnimalBehavior::kWalkUpRight, host::share(host::AnimationClip::spriteFrames("A", {}, 1, false)));
    c->addState(AnimalBehavior::kWalkDownLeft, host::share(host::AnimationClip::spriteFrames("B", {}, 1, false)));
    host::GameObject& o = scene().createObject("Animal");
    o.addComponent<host::SpriteRenderer>();
    o.addComponent<host::Animator>(c);
    auto& b = o.addComponent<AnimalBehavior>();
    b.tilemap = host::Handle<host::Tilemap>(layer_);
    b.ValidTiles = std::move(cells);
    return b;
  }
  host::Tilemap* layer_ = nullptr;
};

bool contains(const std::vector<CellPos>& cells, const CellPos& c) {
  for (const CellPos& x : cells)
    if (x == c) return true;
  return false;
}

struct PenCase {
  const char* name;
  std::vector<CellPos> cells;
  bool walks;  // some cell has a 4-neighbour in the pen
  friend void PrintTo(const PenCase& c, std::ostream* os) { *os << c.name; }
};

class PenShapes : public AnimalBehaviorTest, public ::testing::WithParamInterface<PenCase> {};

// Over ten game minutes with quick steps the animal only ever stands on, or walks between, the
// pen's cells, one 4-neighbour at a time, and always faces where it walks.
TEST_P(PenShapes, StaysInsideItsPenAndFacesWhereItWalks) {
  AnimalBehavior& b = animal(GetParam().cells);
  b.moveInterval = 2;
  b.moveSpeed = 5;  // a step of 2 s
  const host::Animator& animator = *b.getComponent<host::Animator>();
  const host::SpriteRenderer& picture = *b.getComponent<host::SpriteRenderer>();
  frames(1);
  ASSERT_TRUE(contains(GetParam().cells, b.currentTilePosition));
  CellPos from = b.currentTilePosition;
  int moves = 0;
  bool moving = false;
  for (int i = 0; i < 600 * 60; ++i) {
    frames(1);
    const host::Vec3 p = b.object().position();
    if (b.isMoving) moving = true;
    // Between two neighbouring centres it only crosses those two cells.
    const host::Cell c = layer_->worldToCell(p);
    ASSERT_TRUE(contains(GetParam().cells, CellPos{c.x, c.y, c.z})) << "frame " << i;
    if (!b.isMoving && moving) {
      moving = false;
      ++moves;
      const CellPos to = b.currentTilePosition;
      ASSERT_TRUE(contains(GetParam().cells, to));
      EXPECT_EQ(std::abs(to.x - from.x) + std::abs(to.y - from.y), 1) << "one 4-neighbour step";
      const host::Vec3 d = layer_->cellCenter({to.x, to.y, to.z}) - layer_->cellCenter({from.x, from.y, from.z});
      // Facing: the up clip faces up-left, the down clip down-right, mirrored for the others.
      const bool up = d.y > 0;
      EXPECT_EQ(animator.currentState(), up ? AnimalBehavior::kWalkUpRight : AnimalBehavior::kWalkDownLeft);
      const bool facesRight = up ? picture.flipX : !picture.flipX;
      EXPECT_EQ(facesRight, d.x > 0) << "from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
      EXPECT_EQ(p, layer_->cellCenter({to.x, to.y, to.z}));
      from = to;
    }
  }
  if (GetParam().walks) EXPECT_GT(moves, 50);
  else EXPECT_EQ(moves, 0);
}

INSTANTIATE_TEST_SUITE_P(Corrales, PenShapes,
                         ::testing::Values(PenCase{"Cuadrado", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
                                           PenCase{"EnL", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, true},
                                           PenCase{"Diagonal", {{0, 0, 0}, {1, 1, 0}}, false},
                                           PenCase{"UnaCasilla", {{3, 3, 0}}, false}),
                         [](const ::testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

// Straight moves in world space on the isometric grid are diagonal on screen; the rule also
// covers level ones: right plays the down clip unmirrored, left mirrored.
TEST_F(AnimalBehaviorTest, DirectionsAreTakenInWorldSpace) {
  AnimalBehavior& b = animal({{0, 0, 0}});
  frames(1);
  const host::Animator& animator = *b.getComponent<host::Animator>();
  const host::SpriteRenderer& picture = *b.getComponent<host::SpriteRenderer>();
  const struct {
    host::Vec3 d;
    const char* state;
    bool flip;
  } cases[] = {{{1, 0, 0}, AnimalBehavior::kWalkDownLeft, false},
               {{-1, 0, 0}, AnimalBehavior::kWalkDownLeft, true},
               {{-1, 1, 0}, AnimalBehavior::kWalkUpRight, false},
               {{1, 1, 0}, AnimalBehavior::kWalkUpRight, true},
               {{1, -1, 0}, AnimalBehavior::kWalkDownLeft, false},
               {{-1, -1, 0}, AnimalBehavior::kWalkDownLeft, true}};
  for (const auto& c : cases) {
    const host::Vec3 from = b.object().position();
    b.MoveToTarget(from + c.d, {0, 0, 0});
    EXPECT_EQ(animator.currentState(), c.state) << c.d.x << ", " << c.d.y;
    EXPECT_EQ(picture.flipX, c.flip) << c.d.x << ", " << c.d.y;
    for (int i = 0; i < 400 && b.isMoving; ++i) frames(1);
    ASSERT_FALSE(b.isMoving);
    EXPECT_EQ(b.object().position(), from + c.d);
  }
}

TEST_F(AnimalBehaviorTest, TheFirstTryComesOneWholeIntervalAfterItIsShown) {
  AnimalBehavior& b = animal({{0, 0, 0}, {1, 0, 0}});
  b.moveInterval = 1;
  frames(1);
  EXPECT_EQ(b.getComponent<host::Animator>()->currentState(), AnimalBehavior::kWalkUpRight);
  EXPECT_FALSE(b.isMoving);
  frames(59);
  EXPECT_FALSE(b.isMoving);
  frames(2);
  EXPECT_TRUE(b.isMoving);
}

TEST_F(AnimalBehaviorTest, HiddenHalfWayItWalksAgainOnceShown) {
  AnimalBehavior& b = animal({{0, 0, 0}, {1, 0, 0}});
  b.moveInterval = 1;
  frames(62);
  ASSERT_TRUE(b.isMoving);
  const CellPos before = b.currentTilePosition;
  b.object().setActive(false);
  frames(1);
  EXPECT_FALSE(b.isMoving);
  EXPECT_EQ(b.object().position(), layer_->cellCenter({before.x, before.y, before.z}));
  b.object().setActive(true);
  frames(61 + 60 * 4);  // one interval, then a whole step of 10 / 3 s
  EXPECT_NE(b.currentTilePosition, before);
  EXPECT_EQ(b.routineCount(), 1u) << "one wandering loop";
}

}  // namespace
}  // namespace game_test
