#pragma once
// A small pens scene built the way the farm's layout builds the real one: an animal layer, the
// pens controller with its references, the coin counter and its floating labels, a level
// system, a hidden pen panel and missions 5, 6 and 7. Two pens:
//   pen 0: the 2 x 2 cells (0, 0) (1, 0) (1, 1) (0, 1), keyed by (0, 0)
//   pen 1: the single cell (4, 0)
// The catalogue:
//   1 "gallina": 2 phases of 60 s, price 50, feeding 10, pays 100 and 20 experience, level 1
//   2 "cerdo":   1 phase of 60 s, price 80, feeding 5, pays 200 and 30 experience, level 3
//   3 "vaca":    1 phase of 60 s, price 100000, feeding 1, pays 1, level 1
//   4 "oveja":   no phase, price 1, pays 7 and 1 experience, level 1 (no mission counts it)
#include <optional>
#include <vector>

#include "animals/AnimalsControler.h"
#include "host/animation/AnimatorController.h"
#include "host/render/Sprite.h"
#include "progression/AnimSumOro.h"
#include "progression/LevelSystem.h"
#include "store/Animal.h"
#include "store/Player.h"
#include "support/game/GameSceneTest.h"

namespace game_test {

class AnimalsSceneTest : public GameSceneTest {
 protected:
  void SetUp() override;

  /// Builds the scene (arrange the store first); startPens() also runs its first frame.
  void buildPens();
  void startPens();

  /// A tap on the centre of an animal-layer cell.
  void tapCell(const CellPos& cell);
  /// Frames of 1/60 real second at the time scale `scale` until `gameSeconds` have passed.
  void playGameSeconds(float gameSeconds);

  /// Buys type `tipo` for the pen holding `cell`, through the panel as a player would.
  void buy(const CellPos& cell, int tipo);

  void setCoins(int coins);
  Player storedPlayer();
  std::optional<Animal> storedAnimal(const CellPos& cell);
  int missionProgress(int id);
  /// The pen's animal object, its sign, and whether the counter is shaking.
  host::GameObject& animalOf(std::size_t pen);
  host::GameObject& signOf(std::size_t pen);
  bool coinsShaking();

  static inline const CellPos kPen0{0, 0, 0}, kPen1{4, 0, 0};

  host::Tile grey_, occupied_, ready_, atPurchase_;
  std::vector<host::SpritePtr> animalPictures_, hungrySigns_;
  host::ControllerPtr walk_, counterController_, labelController_;
  AnimalsControler* pens_ = nullptr;
  host::Tilemap* layer_ = nullptr;
  host::GameObject* group_ = nullptr;
  host::GameObject* panel_ = nullptr;
  LevelSystem* levels_ = nullptr;
  AnimSumOro* animaO_ = nullptr;
  AnimSumOro* contadorOro_ = nullptr;
};

}  // namespace game_test
