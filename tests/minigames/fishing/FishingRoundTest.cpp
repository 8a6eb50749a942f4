// The fishing round end to end on a small scene: two lanes with a good and a perfect zone each,
// a special zone above them that takes what the player misses, fish released from below the
// view, taps on the two halves of the screen, the win that pays one token and the loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/areas/BoxArea.h"
#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "minigames/fishing/Fish.h"
#include "minigames/fishing/FishMovement.h"
#include "minigames/fishing/GameManager.h"
#include "minigames/fishing/Hitbox.h"
#include "minigames/fishing/InputManager.h"
#include "minigames/fishing/ResultDisplay.h"
#include "store/PlayerEntityRepository.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

// Screen 1280 x 720, camera half-height 5: the view is y -5..5, x -8.9..8.9 world units.
constexpr float kLeftLane = -3.0f;
// Zones are 2 units wide, so the left lane's cover x -4..-2 and the right lane's 2..4, and a fish
// rising in one lane cannot touch the other's.
constexpr float kRightLane = 3.0f;
constexpr float kFishSpeed = 6.0f;  // units per second: a fish reaches the zones in ~1 s

// Builds the minigame's object tree by hand and leaves it hidden; a test begins its round with
// startRound(). Frames advance at 60 a second, which is how the tests turn seconds into frame
// counts.
class FishingRoundTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // tokens() dereferences the stored player, so the record has to exist before a test reads it.
    players().GetOrCreatePlayer();
    root_ = &scene().createObject("MinijuegoPesca");
    // Showing the root is what starts a round, so it stays hidden until every component below has
    // its references.
    root_->setActive(false);
    container_ = &root_->addChild("Peces");
    hitboxes_ = &root_->addChild("Hitboxes");
    // Boxes are 1 unit high: good zones cover y -1.1..-0.1 and perfect ones -0.1..0.9. A fish 0.4
    // high is in the perfect zone alone while its centre is between 0.1 and 1.1, which at 6 units
    // a second lasts about ten frames.
    leftGood_ = zone("BuenoIzq", kLeftLane, -0.6f, 10);
    leftPerfect_ = zone("PerfectoIzq", kLeftLane, 0.4f, 15);
    rightGood_ = zone("BuenoDer", kRightLane, -0.6f, 10);
    rightPerfect_ = zone("PerfectoDer", kRightLane, 0.4f, 15);
    special_ = &hitboxes_->addChild("Fallo");
    special_->setLocalPosition({0, 3.0f, 0});
    // Covers x -7..7 and y 2.5..3.5, across both lanes and above the perfect zones, so a fish gets
    // here only after passing them.
    special_->addComponent<host::BoxArea>(14.0f, 1.0f);
    Hitbox& miss = special_->addComponent<Hitbox>();
    miss.isSpecial = true;
    miss.scoreValue = -5;

    host::GameObject& texts = root_->addChild("Textos");
    display_ = &texts.addComponent<ResultDisplay>();
    display_->textContainer = texts.ref();
    // The templates build empty objects; the tests tell the texts apart by the template's name
    // alone.
    display_->perfectoTextPrefab = host::Template("Perfecto", [](host::GameObject&) {});
    display_->bienTextPrefab = host::Template("Bien", [](host::GameObject&) {});
    display_->falloTextPrefab = host::Template("Fallo", [](host::GameObject&) {});
    miss.resultDisplay = display_;

    victoria_ = &root_->addChild("Victoria");
    derrota_ = &root_->addChild("Derrota");
    progreso_ = &root_->addChild("Progreso");

    manager_ = &root_->addComponent<GameManager>();
    manager_->fishContainer = container_->ref();
    manager_->leftHitbox = leftPerfect_->object().ref();
    manager_->rightHitbox = rightPerfect_->object().ref();
    manager_->victoria = victoria_->ref();
    manager_->derrota = derrota_->ref();
    manager_->progreso = progreso_->ref();
    manager_->Hitboxes = hitboxes_->ref();
    manager_->accuracy = texts.ref();
    // The fish gets its speed here, and place() in the tap tests sets it to 0 afterwards.
    manager_->fishPrefab = host::Template("Pez", [](host::GameObject& fish) {
      fish.addComponent<Fish>();
      fish.addComponent<FishMovement>().speed = kFishSpeed;
      fish.addComponent<host::BoxArea>(0.4f, 0.4f);
    });
    input_ = &root_->addComponent<InputManager>();
    // The order matters: a fish in both zones is scored by the first one listed, here the good
    // zone.
    input_->leftHitboxes = {leftGood_, leftPerfect_};
    input_->rightHitboxes = {rightGood_, rightPerfect_};
    input_->resultDisplay = display_;
    frames(1);
  }

  Hitbox* zone(const std::string& name, float x, float y, int score) {
    host::GameObject& o = hitboxes_->addChild(name);
    o.setLocalPosition({x, y, 0});
    o.addComponent<host::BoxArea>(2.0f, 1.0f);
    Hitbox& h = o.addComponent<Hitbox>();
    h.scoreValue = score;
    return &h;
  }

  PlayerEntityRepository& players() { return PlayerEntityRepository::Instance(); }
  // Reads the stored player rather than the round, so the tests see what was really paid.
  int tokens() { return players().GetPlayer(PlayerEntityRepository::DefaultPlayerId)->PiezasDes; }

  void startRound() {
    root_->setActive(true);
    frames(1);
  }

  // Plays like a player with perfect timing: a tap on each lane as soon as one of its fish is in
  // the perfect zone and has left the good one below it. Stops when the round is decided or
  // after `limit` frames.
  void playPerfectly(int limit) {
    for (int i = 0; i < limit && !manager_->roundEnded; ++i) {
      // A caught fish is destroyed, so the zones hold handles and alive() is asked instead of
      // keeping a pointer. Waiting for the good zone to be free avoids the 10 points it would give
      // as first in the list.
      const bool left = leftPerfect_->currentFish.alive() && !leftGood_->currentFish.alive();
      const bool right = rightPerfect_->currentFish.alive() && !rightGood_->currentFish.alive();
      if (left) platform_.down(1, 100, 360);
      if (right) platform_.down(2, 1180, 360);
      frames(1);
      // The finger is lifted after one frame so that the next tap is a new touch. Separate ids let
      // both lanes be tapped in the same frame.
      if (left) platform_.up(1, 100, 360);
      if (right) platform_.up(2, 1180, 360);
    }
    frames(1);
  }

  host::GameObject* root_ = nullptr;
  host::GameObject* container_ = nullptr;
  host::GameObject* hitboxes_ = nullptr;
  host::GameObject* special_ = nullptr;
  host::GameObject* victoria_ = nullptr;
  host::GameObject* derrota_ = nullptr;
  host::GameObject* progreso_ = nullptr;
  Hitbox *leftGood_ = nullptr, *leftPerfect_ = nullptr, *rightGood_ = nullptr, *rightPerfect_ = nullptr;
  ResultDisplay* display_ = nullptr;
  GameManager* manager_ = nullptr;
  InputManager* input_ = nullptr;
};

TEST_F(FishingRoundTest, AShownManagerStartsARoundAtTimeScaleOne) {
  // The farm's scale is set first, so that finding 1 afterwards shows the round changed it.
  host::Time::setScale(60);
  startRound();
  EXPECT_EQ(host::Time::scale(), 1.0f);
  EXPECT_TRUE(GameManager::Instance.get() == manager_);
  const int n = static_cast<int>(manager_->movementsList.size());
  EXPECT_GE(n, 10);
  EXPECT_LE(n, 20);
  EXPECT_EQ(manager_->requiredScore, GameManager::RequiredScoreFor(GameManager::CountFish(manager_->movementsList)));
  EXPECT_EQ(countInfo("Minijuego reiniciado."), 1);
  EXPECT_FALSE(victoria_->activeSelf());
  EXPECT_FALSE(derrota_->activeSelf());
}

TEST_F(FishingRoundTest, TheFirstMovementComesOneIntervalAfterTheStartFromBelowTheView) {
  startRound();
  frames(40);  // 0.67 s: not yet
  EXPECT_EQ(container_->childCount(), 0u);
  frames(3);
  ASSERT_GE(container_->childCount(), 1u);
  const host::GameObject& fish = container_->child(0);
  // The fish starts at -7 and rises 0.1 a frame. It appeared within the last three frames, so it
  // is at -6.7 at the highest.
  EXPECT_LT(fish.position().y, -6.5f);  // 2 units below the view's bottom edge, and rising
  const float x = fish.position().x;
  EXPECT_TRUE(x == kLeftLane || x == kRightLane);
}

TEST_F(FishingRoundTest, PerfectTapsWinPayOneTokenAndShowTheVictoryASecondLater) {
  startRound();
  const int before = tokens();
  playPerfectly(60 * 30);
  ASSERT_TRUE(manager_->roundEnded);
  EXPECT_EQ(countInfo("¡Ganaste!"), 1);
  EXPECT_GE(countInfo("¡Hit válido!"), 1);
  EXPECT_EQ(manager_->score, manager_->requiredScore);
  EXPECT_FALSE(hitboxes_->activeSelf());
  EXPECT_FALSE(victoria_->activeSelf());
  // One second is 60 frames, and two more leave a margin for the frame in which the wait began.
  frames(62);
  EXPECT_TRUE(victoria_->activeSelf());
  EXPECT_FALSE(derrota_->activeSelf());
  // Two more seconds with the victory on show, in which a second payment would turn up in the
  // count below.
  frames(120);
  EXPECT_EQ(tokens(), before + 1);
}

TEST_F(FishingRoundTest, LeavingDuringTheVictoryWaitKeepsTheTokenAndPaysItOnce) {
  startRound();
  const int before = tokens();
  manager_->AddScore(manager_->requiredScore + 50);  // a win, reached at once
  manager_->AddScore(15);                            // more hits after the win change nothing
  // Hiding the root cuts the wait before the victory appears, so the payment must not depend on
  // that wait being completed.
  root_->setActive(false);                           // the player goes back to the farm at once
  frames(120);
  EXPECT_EQ(tokens(), before + 1);
  EXPECT_FALSE(victoria_->activeSelf());
}

TEST_F(FishingRoundTest, NoTapsLoseOnlyOnceTheLastFishIsGone) {
  startRound();
  const int movements = static_cast<int>(manager_->movementsList.size());
  const int before = tokens();
  int frame = 0;
  while (!manager_->roundEnded && frame < 60 * 60) {
    frames(1);
    ++frame;
    // The checks below run only in the very frame that decides the round, when no fish may be left
    // in the container.
    if (!manager_->roundEnded) continue;
    EXPECT_EQ(manager_->currentFishIndex, movements);
    EXPECT_EQ(container_->childCount(), 0u);
  }
  ASSERT_TRUE(manager_->roundEnded);
  EXPECT_EQ(countInfo("Condición de derrota cumplida."), 1);
  EXPECT_EQ(countInfo("Perdiste..."), 1);
  EXPECT_EQ(manager_->score, 0);  // every miss cost 5, never below 0
  frames(62);
  EXPECT_TRUE(derrota_->activeSelf());
  EXPECT_EQ(tokens(), before);
}

TEST_F(FishingRoundTest, ShowingTheManagerAgainStartsAFreshRound) {
  startRound();
  // A second and a half, long enough for fish to be released, so the new round has something to
  // clear away.
  frames(90);
  manager_->AddScore(manager_->requiredScore);
  frames(70);
  ASSERT_TRUE(victoria_->activeSelf());
  root_->setActive(false);
  frames(1);
  startRound();
  EXPECT_FALSE(manager_->roundEnded);
  EXPECT_EQ(manager_->score, 0);
  EXPECT_FALSE(victoria_->activeSelf());
  EXPECT_TRUE(hitboxes_->activeSelf());
  EXPECT_EQ(container_->childCount(), 0u);
  // One message for each time the root was shown.
  EXPECT_EQ(countInfo("Minijuego reiniciado."), 2);
}

// --- taps and zones, with fish placed by hand --------------------------------------------------

class FishingTapTest : public FishingRoundTest {
 protected:
  void SetUp() override {
    FishingRoundTest::SetUp();
    // Set before the round starts, because its movements are drawn then; equal bounds fix their
    // number at 20.
    manager_->minMovements = manager_->maxMovements = 20;
    startRound();
    manager_->spawnInterval = 1000;  // no fish of its own: each case places its fish
  }
  // Puts a motionless fish at a point, in world units. The lane flags come from `left` and not
  // from x, so a case can put a right-lane fish in a left zone. The reference is good only until
  // the fish is caught.
  Fish& place(float x, float y, bool left) {
    host::GameObject* o = scene().spawn(manager_->fishPrefab, {x, y, 0}, 0, container_);
    o->getComponent<FishMovement>()->speed = 0;
    Fish& fish = *o->getComponent<Fish>();
    fish.isLeft = left;
    fish.isRight = !left;
    return fish;
  }
};

TEST_F(FishingTapTest, ALeftTapNeverCatchesARightLaneFishEvenInALeftZone) {
  place(kLeftLane, 0.4f, /*left=*/false);
  frames(2);
  // Shows that the zone does hold the fish, so the score of 0 below comes from its lane flag and
  // not from a missed overlap.
  ASSERT_TRUE(leftPerfect_->currentFish.alive());
  tap({100, 360});
  EXPECT_EQ(manager_->score, 0);
  EXPECT_EQ(container_->childCount(), 1u);
}

TEST_F(FishingTapTest, TwoTouchesOfOneFrameOnOneSideCatchTheFishOnce) {
  place(kLeftLane, 0.4f, true);
  frames(2);
  platform_.down(1, 100, 300);
  platform_.down(2, 200, 400);
  frames(1);
  // One catch in the perfect zone, 15; counting both touches would give 30. The fish itself goes a
  // frame later.
  EXPECT_EQ(manager_->score, 15);
  EXPECT_EQ(countInfo("¡Hit válido!"), 1);
  frames(1);
  EXPECT_EQ(container_->childCount(), 0u);
}

TEST_F(FishingTapTest, AFishInTwoZonesIsTakenByTheFirstOfTheList) {
  // The fish spans y -0.3..0.1 and the zones meet at -0.1. The tap scores 10, not 15 for the
  // perfect zone or 25 for both.
  place(kLeftLane, -0.1f, true);  // overlaps the good zone (listed first) and the perfect one
  frames(2);
  ASSERT_TRUE(leftGood_->currentFish.alive());
  ASSERT_TRUE(leftPerfect_->currentFish.alive());
  tap({100, 360});
  EXPECT_EQ(manager_->score, 10);
  EXPECT_EQ(countInfo("¡Hit válido!"), 1);
}

TEST_F(FishingTapTest, ASecondFishEnteringAZoneReplacesTheFirst) {
  Fish& first = place(kRightLane, 0.3f, false);
  frames(2);
  // At 0.3 and 0.5 both fish lie wholly inside the perfect zone, so the second arrives while the
  // first is still there.
  Fish& second = place(kRightLane, 0.5f, false);
  frames(2);
  EXPECT_EQ(rightPerfect_->currentFish.get(), &second);
  // The hit fish may be gone once the tap's frames ran: look at it through a handle.
  const host::Handle<Fish> secondRef(second);
  const int scoreBefore = manager_->score;
  tap({1000, 360});
  // Reading `first` directly is fine here: it was not hit and does not move, so it is still in the
  // scene.
  EXPECT_EQ(first.turnOrder, 0);
  if (const Fish* hit = secondRef.get()) {
    EXPECT_LT(hit->turnOrder, 0);
  }
  EXPECT_GT(manager_->score, scoreBefore);
}

TEST_F(FishingTapTest, TheArrowKeysAreTheTwoHalves) {
  place(kLeftLane, 0.4f, true);
  place(kRightLane, 0.4f, false);
  frames(2);
  platform_.pressKey(host::Key::Right);
  frames(1);
  // Only the right lane's fish was taken; the left one waits for its own key and brings the score
  // to 30.
  EXPECT_EQ(manager_->score, 15);
  platform_.pressKey(host::Key::Left);
  frames(1);
  EXPECT_EQ(manager_->score, 30);
}

TEST_F(FishingTapTest, TheSpecialZoneTakesAMissWithoutGoingBelowZeroAndShowsTheMissText) {
  // At x 0 the fish is outside both lanes and touches only the special zone. Its -5 on a score of
  // 0 stays 0, and the logged score shows that the miss was counted.
  place(0, 3.0f, true);
  frames(2);
  EXPECT_EQ(manager_->score, 0);
  EXPECT_EQ(countInfo("Puntaje actual: 0"), 1);
  frames(1);
  EXPECT_EQ(container_->childCount(), 0u);
  ASSERT_TRUE(display_->currentTextInstance.get());
  EXPECT_EQ(display_->currentTextInstance.get()->name(), "Fallo");
}

TEST_F(FishingTapTest, AnInputManagerWithoutZonesSaysSo) {
  // Two different gaps: an empty list on the left and a list holding an empty handle on the right,
  // each with its own error when that half is tapped.
  input_->leftHitboxes.clear();
  input_->rightHitboxes = {host::Handle<Hitbox>()};
  tap({100, 360});
  tap({1000, 360});
  EXPECT_NE(std::find(errors().begin(), errors().end(), "No hay hitboxes asignadas."), errors().end());
  EXPECT_NE(std::find(errors().begin(), errors().end(), "Una de las hitboxes no está asignada."), errors().end());
}

}  // namespace
}  // namespace game_test
