// The pens controller: building the pens from the store, a chicken's life from purchase to
// release, refusals, restarts, taps that must do nothing, and store failures that must never
// replace a stored animal.
#include <gtest/gtest.h>

#include "animals/AnimalsSceneTest.h"
#include "host/animation/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/tilemap/Tilemap.h"
#include "shell/UIManager.h"
#include "store/AnimalRepository.h"
#include "store/PlayerEntityRepository.h"
#include "host/time/Time.h"
#include "store/MisionRepository.h"
#include "store/StoreFaults.h"

namespace game_test {
namespace {

using AnimalsControlerTest = AnimalsSceneTest;

Animal stored(const CellPos& cell, int tipo, float edad, int fase, bool comida) {
  Animal a(cell, tipo);
  a.Edad = edad;
  a.faseCrecimiento = fase;
  a.SenalComida = comida;
  return a;
}

TEST_F(AnimalsControlerTest, AFirstStartGivesEveryPenAnEmptyStoredRecord) {
  buildPens();
  frames(1);
  EXPECT_EQ(countInfo("no hay contador de animales"), 1);
  ASSERT_EQ(pens_->AnimalPens.size(), 2u);
  for (const CellPos& key : {kPen0, kPen1}) {
    const std::optional<Animal> a = storedAnimal(key);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, Animal(key, 0));
  }
  EXPECT_FALSE(animalOf(0).activeSelf());
  EXPECT_EQ(layer_->tile({0, 0, 0}), grey_);
}

TEST_F(AnimalsControlerTest, APenAddedAfterTheFirstStartGetsAnEmptyRecordToo) {
  AnimalRepository::Instance().SaveAnimal(stored(kPen0, 1, 10, 1, false));
  startPens();
  EXPECT_EQ(storedAnimal(kPen1), Animal(kPen1, 0));
  EXPECT_EQ(storedAnimal(kPen0), stored(kPen0, 1, 10, 1, false));
  EXPECT_TRUE(pens_->AnimalPens[0].isOccupied);
}

// The road of a chicken: bought, hungry, fed twice, ready, released.
TEST_F(AnimalsControlerTest, AChickenFromPurchaseToRelease) {
  startPens();
  tapCell({1, 1, 0});  // any cell of the pen
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  pens_->animal = 1;
  pens_->UnlockTiles();
  EXPECT_EQ(storedPlayer().Monedas, 450);
  EXPECT_EQ(storedAnimal(kPen0)->TipoAnimal, 1);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(pens_->animal, 0);
  EXPECT_TRUE(animalOf(0).activeSelf());
  EXPECT_FALSE(signOf(0).activeSelf());
  EXPECT_EQ(signOf(0).getComponent<host::SpriteRenderer>()->sprite, atPurchase_);
  for (const host::Cell c : {host::Cell{0, 0, 0}, host::Cell{1, 0, 0}, host::Cell{1, 1, 0}, host::Cell{0, 1, 0}})
    EXPECT_EQ(layer_->tile(c), occupied_);
  UIManager::IsUIOpen = UIManager::BlockMovement = false;

  for (int fase = 0; fase < 2; ++fase) {
    playGameSeconds(55);
    EXPECT_FALSE(signOf(0).activeSelf()) << "fase " << fase;
    tapCell(kPen0);  // not hungry yet: nothing (a tap lasts two frames, two game seconds)
    EXPECT_EQ(storedPlayer().Monedas, 450 - 10 * fase);
    playGameSeconds(4);
    ASSERT_TRUE(signOf(0).activeSelf()) << "fase " << fase;
    EXPECT_EQ(signOf(0).getComponent<host::SpriteRenderer>()->sprite, hungrySigns_[0]);
    tapCell(kPen0);
    EXPECT_EQ(storedPlayer().Monedas, 440 - 10 * fase);
    const Animal a = *storedAnimal(kPen0);
    EXPECT_EQ(a.faseCrecimiento, fase + 1);
    EXPECT_FALSE(a.SenalComida);
    EXPECT_EQ(a.Edad, 0.0f);
  }
  // Fed for the last time: the ready sign one frame later.
  frames(1);
  ASSERT_TRUE(signOf(0).activeSelf());
  EXPECT_EQ(signOf(0).getComponent<host::SpriteRenderer>()->sprite, ready_);
  EXPECT_EQ(pens_->RegistroDe(0)->faseCrecimiento, 3);

  tapCell(kPen0);
  EXPECT_EQ(storedPlayer().Monedas, 530);  // 500 - 50 - 2 x 10 + 100
  EXPECT_EQ(storedPlayer().Experience, 20);
  EXPECT_EQ(missionProgress(5), 1);
  EXPECT_EQ(missionProgress(6), 0);
  EXPECT_EQ(storedAnimal(kPen0), Animal(kPen0, 0));
  EXPECT_FALSE(pens_->AnimalPens[0].isOccupied);
  EXPECT_FALSE(animalOf(0).activeSelf());
  EXPECT_EQ(layer_->tile({1, 1, 0}), grey_);
  EXPECT_EQ(countInfo("momento de liberarlo"), 1);
  EXPECT_EQ(countInfo("1"), 1);
  EXPECT_EQ(countInfo("0"), 1);
}

TEST_F(AnimalsControlerTest, EachReleaseCountsTowardsItsOwnMission) {
  // Types 1, 2 and 3 count missions 5, 6 and 7; type 4 pays and counts nothing.
  const struct {
    int tipo, mision, ganancia;
  } cases[] = {{1, 5, 100}, {2, 6, 200}, {3, 7, 1}, {4, 0, 7}};
  for (const auto& c : cases) {
    for (int id : {5, 6, 7}) MisionRepository::Instance().SaveMision(Mision(id, "Cría", 1, 10, 100));
    AnimalRepository::Instance().SaveAnimal(stored(kPen0, c.tipo, 0, 9, false));
    AnimalRepository::Instance().SaveAnimal(Animal(kPen1, 0));
    setCoins(500);
    buildPens();
    frames(2);
    tapCell(kPen0);
    EXPECT_EQ(storedPlayer().Monedas, 500 + c.ganancia) << "tipo " << c.tipo;
    for (int m : {5, 6, 7}) EXPECT_EQ(missionProgress(m), m == c.mision ? 1 : 0) << "tipo " << c.tipo << ", misión " << m;
    restartGame();
    host::Time::setScale(60);
  }
}

TEST_F(AnimalsControlerTest, WithoutTheCoinsPurchaseAndFeedingShakeTheCounterAndStoreNothing) {
  AnimalRepository::Instance().SaveAnimal(stored(kPen1, 1, 70, 0, true));
  setCoins(5);
  startPens();

  tapCell(kPen1);  // hungry, the feeding costs 10
  EXPECT_TRUE(coinsShaking());
  EXPECT_EQ(storedAnimal(kPen1), stored(kPen1, 1, 70, 0, true));
  EXPECT_EQ(storedPlayer().Monedas, 5);
  EXPECT_TRUE(signOf(1).activeSelf());

  frames(30);
  tapCell(kPen0);
  pens_->animal = 1;  // costs 50
  pens_->UnlockTiles();
  EXPECT_TRUE(coinsShaking());
  EXPECT_EQ(storedAnimal(kPen0), Animal(kPen0, 0));
  EXPECT_EQ(storedPlayer().Monedas, 5);
  EXPECT_TRUE(panel_->activeSelf()) << "the panel stays open after a refusal";
  EXPECT_FALSE(pens_->AnimalPens[0].isOccupied);
}

TEST_F(AnimalsControlerTest, ARestartBringsBackThePenItsPhaseAndItsSign) {
  startPens();
  buy(kPen0, 1);
  playGameSeconds(61);
  tapCell(kPen0);  // fed once: phase 1
  playGameSeconds(61);  // hungry again, not yet saved by a feeding
  ASSERT_TRUE(pens_->RegistroDe(0)->SenalComida);
  playGameSeconds(220);  // the periodic save writes the sign
  restartGame();
  startPens();
  ASSERT_TRUE(pens_->AnimalPens[0].isOccupied);
  EXPECT_EQ(pens_->RegistroDe(0)->faseCrecimiento, 1);
  EXPECT_TRUE(pens_->RegistroDe(0)->SenalComida);
  EXPECT_TRUE(animalOf(0).activeSelf());
  EXPECT_TRUE(signOf(0).activeSelf());
  EXPECT_EQ(signOf(0).getComponent<host::SpriteRenderer>()->sprite, hungrySigns_[0]);
  EXPECT_EQ(layer_->tile({0, 1, 0}), occupied_);
  EXPECT_EQ(animalOf(0).getComponent<host::Animator>()->controller(), walk_);
}

TEST_F(AnimalsControlerTest, AReadyAnimalComesBackWithTheReadySign) {
  AnimalRepository::Instance().SaveAnimal(stored(kPen0, 1, 0, 2, false));
  startPens();
  EXPECT_TRUE(signOf(0).activeSelf());
  EXPECT_EQ(signOf(0).getComponent<host::SpriteRenderer>()->sprite, ready_);
}

TEST_F(AnimalsControlerTest, ThePeriodicSaveWritesEveryPenOnceEvery220GameSeconds) {
  startPens();
  buy(kPen0, 1);
  pens_->dbATimeCounter = 0;
  log_.clear();
  playGameSeconds(219);
  EXPECT_EQ(countInfo("Accedido a Animal"), 0);
  EXPECT_EQ(storedAnimal(kPen0)->Edad, 0.0f);
  playGameSeconds(2);
  EXPECT_EQ(countInfo("Accedido a Animal"), 1);
  EXPECT_GT(storedAnimal(kPen0)->Edad, 200.0f);
}

TEST_F(AnimalsControlerTest, TapsThatMustDoNothing) {
  startPens();
  // A screen open: the pen is not opened.
  UIManager::IsUIOpen = true;
  tapCell(kPen0);
  EXPECT_FALSE(panel_->activeSelf());
  UIManager::IsUIOpen = false;
  // A cell of no pen.
  tapCell({2, 0, 0});
  EXPECT_FALSE(panel_->activeSelf());
  // A touch held longer than 10 game seconds.
  const host::Vec3 centre = layer_->cellCenter({0, 0, 0});
  camera_->object().setPosition(centre);
  pointer(host::PointerEvent::Type::Down, camera_->worldToScreen(centre));
  frames(12);
  pointer(host::PointerEvent::Type::Up, camera_->worldToScreen(centre));
  frames(1);
  EXPECT_FALSE(panel_->activeSelf());
  // A buy with nothing chosen, and one of an animal the catalogue does not have.
  tapCell(kPen0);
  ASSERT_TRUE(panel_->activeSelf());
  for (const int tipo : {0, 9, -1}) {
    pens_->animal = tipo;
    pens_->UnlockTiles();
    EXPECT_EQ(storedPlayer().Monedas, 500) << tipo;
    EXPECT_TRUE(panel_->activeSelf()) << tipo;
    EXPECT_EQ(storedAnimal(kPen0), Animal(kPen0, 0)) << tipo;
  }
}

TEST_F(AnimalsControlerTest, ABoughtAnimalStartsFromItsFirstPhaseWhateverAnOldRecordHeld) {
  // An empty pen whose record still holds growth (written by hand, or by an older game).
  AnimalRepository::Instance().SaveAnimal(stored(kPen0, 0, 500, 7, true));
  startPens();
  buy(kPen0, 1);
  EXPECT_EQ(storedAnimal(kPen0), Animal(kPen0, 1));
  frames(2);
  EXPECT_FALSE(signOf(0).activeSelf());
}

TEST_F(AnimalsControlerTest, AFailedReadNeverReplacesTheStoredAnimal) {
  const Animal chicken = stored(kPen0, 1, 30, 1, false);
  AnimalRepository::Instance().SaveAnimal(chicken);
  AnimalRepository::Instance().SaveAnimal(Animal(kPen1, 0));
  buildPens();
  // The list and the pen's own read both fail.
  store::StoreFaults::FailNext("Animal.all");
  store::StoreFaults::FailNext("Animal.find");  // the first pen's own read
  frames(1);
  store::StoreFaults::Clear();
  ASSERT_TRUE(pens_->AnimalPens[0].sinLeer);
  EXPECT_FALSE(pens_->AnimalPens[1].sinLeer);
  // Nothing the player does and no periodic save writes over it.
  tapCell(kPen0);
  playGameSeconds(500);
  EXPECT_EQ(storedAnimal(kPen0), chicken);
}

TEST_F(AnimalsControlerTest, AnAnimalTheCatalogueDoesNotHaveIsKeptAsStored) {
  const Animal unknown = stored(kPen0, 9, 12, 1, true);
  AnimalRepository::Instance().SaveAnimal(unknown);
  startPens();
  EXPECT_TRUE(pens_->AnimalPens[0].sinLeer);
  tapCell(kPen0);
  EXPECT_FALSE(panel_->activeSelf());
  playGameSeconds(500);
  EXPECT_EQ(storedAnimal(kPen0), unknown);
  EXPECT_EQ(storedPlayer().Monedas, 500);
}

TEST_F(AnimalsControlerTest, AnActionWhosePlayerCannotBeReadIsNotCarriedOut) {
  AnimalRepository::Instance().SaveAnimal(stored(kPen0, 1, 0, 9, false));
  startPens();
  store::StoreFaults::FailNext("Player.find");
  tapCell(kPen0);
  store::StoreFaults::Clear();
  EXPECT_EQ(storedPlayer().Monedas, 500);
  EXPECT_EQ(storedAnimal(kPen0)->TipoAnimal, 1);
  EXPECT_TRUE(pens_->AnimalPens[0].isOccupied);
  tapCell(kPen0);  // the store answers again: released
  EXPECT_EQ(storedPlayer().Monedas, 600);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// Each action is one commit: when its commit fails, neither the coins nor the pen change in
// the store (never coins paid for an animal the pen does not hold, or the reverse).
TEST_F(AnimalsControlerTest, EachActionIsSavedWhollyOrNotAtAll) {
  const struct {
    const char* name;
    Animal before;
  } cases[] = {{"compra", Animal(kPen0, 0)},
               {"comida", stored(kPen0, 1, 70, 0, true)},
               {"venta", stored(kPen0, 1, 0, 9, false)}};
  for (const auto& c : cases) {
    AnimalRepository::Instance().SaveAnimal(c.before);
    setCoins(500);
    startPens();
    if (c.before.TipoAnimal == 0) tapCell(kPen0);  // the panel opens
    store::StoreFaults::FailNext("commit");
    if (c.before.TipoAnimal == 0) {
      pens_->animal = 1;
      pens_->UnlockTiles();
    } else {
      tapCell(kPen0);
    }
    store::StoreFaults::Clear();
    EXPECT_EQ(storedPlayer().Monedas, 500) << c.name;
    EXPECT_EQ(storedAnimal(kPen0), c.before) << c.name;
    EXPECT_EQ(missionProgress(5), 0) << c.name;
    restartGame();
    host::Time::setScale(60);
  }
}

}  // namespace
}  // namespace game_test
