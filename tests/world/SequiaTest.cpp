// The drought: its flag through the fade-out, the overlay's fades, and stopping from outside.
#include <gtest/gtest.h>

#include "world/Sequia.h"
#include "world/WorldEventTest.h"

namespace game_test {
namespace {

// Runs a world event that sets a static flag, fades an overlay sprite in, holds it, fades it out
// and then hides its own object. Each test builds the farm, sets the event up while hidden, runs
// one frame and starts it by showing objeto_. One frame is one game second, so frame counts and
// clock readings compare directly with the durations set here.
class SequiaTest : public WorldEventTest {
 protected:
  Sequia& sequia(bool conVelo = true) {
    return evento<Sequia>("Sequia", [conVelo](Sequia& s, host::GameObject& visual) {
      if (conVelo) s.sequiaVisual = visual.ref();
      s.duracionEvento = 20;
      s.fadeDuration = 10;  // shorter than the event, so both fades end
      s.targetAlpha = 0.5f;
    });
  }
  float alphaVelo() const { return visual_->getComponent<host::SpriteRenderer>()->alpha(); }
};

TEST_F(SequiaTest, TheOverlayFadesInHoldsAndFadesOutWhileTheFlagStaysSet) {
  buildFarm();
  Sequia& s = sequia();
  frames(1);
  EXPECT_FALSE(visual_->activeSelf()) << "hidden while idle";
  objeto_->setActive(true);
  EXPECT_TRUE(Sequia::sequia);
  EXPECT_TRUE(visual_->activeSelf());
  frames(5);
  EXPECT_GT(alphaVelo(), 0.1f);
  EXPECT_LT(alphaVelo(), 0.4f) << "fading in";
  frames(10);
  EXPECT_NEAR(alphaVelo(), 0.5f, 0.01f) << "held at the target";
  ASSERT_TRUE(framesUntil([&] { return s.bajando(); }, 10));
  // Shown at about second 1 with a length of 20, the event is due to turn at 1 + 20 = 21.
  EXPECT_NEAR(engine().time().clock(), 21.0, 1.01) << "the fade-out begins after the event's length";
  frames(5);
  EXPECT_TRUE(Sequia::sequia) << "still set while fading out";
  EXPECT_LT(alphaVelo(), 0.4f);
  ASSERT_TRUE(framesUntil([&] { return !objeto_->activeSelf(); }, 20));
  EXPECT_FALSE(Sequia::sequia);
  EXPECT_FALSE(visual_->activeSelf());
  EXPECT_EQ(alphaVelo(), 0.0f);
}

TEST_F(SequiaTest, AFadeLongerThanTheEventFadesOutFromTheAlphaReached) {
  buildFarm();
  Sequia& s = sequia();
  // A steady fade to 0.5 over 100 seconds has reached about 0.5 * 20 / 100 = 0.1 when the 20
  // seconds end, hence the bounds 0.05 and 0.2 below.
  s.fadeDuration = 100;
  frames(1);
  objeto_->setActive(true);
  ASSERT_TRUE(framesUntil([&] { return s.bajando(); }, 40));
  const float reached = s.alpha();
  EXPECT_GT(reached, 0.05f);
  EXPECT_LT(reached, 0.2f);
  frames(1);
  EXPECT_FALSE(s.subiendo());
  EXPECT_LE(s.alpha(), reached) << "the fade-in no longer raises it";
  ASSERT_TRUE(framesUntil([&] { return !objeto_->activeSelf(); }, 200));
  EXPECT_NEAR(engine().time().clock(), 121.0, 2.01) << "the drought lasts its length plus one fade";
}

TEST_F(SequiaTest, HidingTheDroughtClearsEverythingAtOnce) {
  buildFarm();
  Sequia& s = sequia();
  frames(1);
  objeto_->setActive(true);
  frames(5);
  objeto_->setActive(false);
  EXPECT_FALSE(Sequia::sequia);
  EXPECT_FALSE(visual_->activeSelf());
  EXPECT_EQ(alphaVelo(), 0.0f);
  // 40 seconds outlast the event's 20 and its fade of 10, so an end still pending would have come
  // by now.
  frames(40);
  EXPECT_FALSE(s.bajando()) << "the pending end was cancelled";
  EXPECT_FALSE(visual_->activeSelf());
}

TEST_F(SequiaTest, WithoutAnOverlayTheDroughtKeepsItsTiming) {
  buildFarm();
  sequia(false);
  frames(1);
  objeto_->setActive(true);
  // Second 25 lies between the event's end at 20 and the end of the fade at 30.
  frames(25);
  EXPECT_TRUE(Sequia::sequia);
  ASSERT_TRUE(framesUntil([&] { return !objeto_->activeSelf(); }, 20));
  EXPECT_NEAR(engine().time().clock(), 31.0, 2.01);
  EXPECT_FALSE(Sequia::sequia);
}

}  // namespace
}  // namespace game_test
