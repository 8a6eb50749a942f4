// The pen panel's pieces: animal buttons unlocked by level, the choice and its highlight, and
// the barn's tap.
#include <gtest/gtest.h>

#include <algorithm>

#include "animals/AnimalsSceneTest.h"
#include "animals/BotonAnimal.h"
#include "animals/ClickGranero.h"
#include "animals/CurrentAnimal.h"
#include "animals/UnlockAnimals.h"
#include "host/areas/BoxArea.h"
#include "host/time/Time.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"

namespace game_test {
namespace {

// Adds a shop to the pens' panel: three animal buttons, a buy button and the CurrentAnimal that
// ties the choice to both. The pointers kept here belong to the scene's objects and are good only
// until the game restarts.
class AnimalShopTest : public AnimalsSceneTest {
 protected:
  // buildPens comes first because the panel and the pens controller are used from the next line
  // on.
  void buildShop() {
    buildPens();
    host::GameObject& row = panel_->addChild("BotonesAnimales");
    // Kept in the fixture so that a test can tell a button still showing the lock from one showing
    // its animal.
    locked_ = host::makeSprite("candado", 1, host::RectI{0, 0, 8, 8}, 8);
    for (int type = 1; type <= 3; ++type) {
      host::GameObject& o = row.addChild("Boton" + std::to_string(type));
      auto& image = o.addComponent<host::ImageWidget>();
      image.sprite = locked_;
      auto& button = o.addComponent<host::Button>();
      auto& b = o.addComponent<BotonAnimal>();
      b.animalType = type;
      b.button = host::Handle<host::Button>(button);
      b.AnimalsControler = host::Handle<AnimalsControler>(pens_);
      // Pushed in order of type, so index i is the button of type i + 1.
      buttons_.push_back(&button);
    }
    row.addChild("Adorno");  // no BotonAnimal: a warning, the loop goes on
    buy_ = &panel_->addChild("Comprar").addComponent<host::Button>();
    // Starts disabled, so a test that finds it enabled knows that a choice did it.
    buy_->setInteractable(false);
    selection_ = &panel_->addComponent<CurrentAnimal>();
    selection_->tileMap_Animal = host::Handle<AnimalsControler>(pens_);
    selection_->UnlockButton = host::Handle<host::Button>(buy_);
    panel_->addComponent<UnlockAnimals>().AnimalButtons = row.ref();
    frames(1);
  }
  host::Color tint(int i) const { return buttons_[static_cast<std::size_t>(i)]->getComponent<host::ImageWidget>()->color; }
  // Makes the two calls of a choice directly, without a tap: first the type, then the highlight.
  // press(0) chooses type 1.
  void press(int i) {
    selection_->CambiarValor(i + 1);
    selection_->ActualizarEstadoVisual(buttons_[static_cast<std::size_t>(i)]);
  }

  host::SpritePtr locked_;
  std::vector<host::Button*> buttons_;
  host::Button* buy_ = nullptr;
  CurrentAnimal* selection_ = nullptr;
};

constexpr host::Color kRed{255, 0, 0, 255}, kPlain{255, 255, 255, 255};

// Levels 2 and 3 lie on either side of the pig's threshold; the first button must be open at both.
TEST_F(AnimalShopTest, AButtonOpensAtItsAnimalsLevelAndShowsItsPicture) {
  // The pig opens at level 3.
  for (const int level : {2, 3}) {
    // The level is stored before the shop is built, so the buttons find it there. Clearing the log
    // afterwards limits the warning count below to this round.
    PlayerEntityRepository::Instance().SavePlayerLevel(level, 1);
    log_.clear();
    buildShop();
    panel_->setActive(true);
    const bool open = level >= 3;
    EXPECT_EQ(buttons_[1]->interactable(), open) << "level " << level;
    EXPECT_EQ(buttons_[1]->getComponent<host::ImageWidget>()->sprite, open ? animalPictures_[1] : locked_);
    EXPECT_TRUE(buttons_[0]->interactable());
    const std::vector<std::string> w = warnings();
    EXPECT_EQ(std::count(w.begin(), w.end(), std::string("El botón Adorno no tiene el componente BotonAnimal.")), 1);
    restartGame();
    host::Time::setScale(60);
    // The restart leaves these pointers stale, and buildShop only appends: without the clear,
    // buttons_[1] would still be the first round's button.
    buttons_.clear();
  }
}

// Follows one choice through its states: after each press the stored type (0 for none), the tints
// and the buy button must agree. The end tells unselect from a second press on the same button:
// both remove the highlight and disable buying, but only the press sets the type back to 0.
TEST_F(AnimalShopTest, ChoosingTogglesTheTypeTheHighlightAndTheBuyButton) {
  buildShop();
  press(0);
  EXPECT_EQ(pens_->animal, 1);
  EXPECT_TRUE(buy_->interactable());
  EXPECT_EQ(tint(0), kRed);
  press(1);  // A then B: B is chosen and red, A plain
  EXPECT_EQ(pens_->animal, 2);
  EXPECT_EQ(tint(0), kPlain);
  EXPECT_EQ(tint(1), kRed);
  press(1);  // B again: nothing chosen
  EXPECT_EQ(pens_->animal, 0);
  EXPECT_FALSE(buy_->interactable());
  EXPECT_EQ(tint(1), kPlain);
  press(2);
  selection_->unselect();  // the highlight and the buy button go; the type stays
  EXPECT_EQ(tint(2), kPlain);
  EXPECT_FALSE(buy_->interactable());
  EXPECT_EQ(pens_->animal, 3);
}

// The object gets a BotonAnimal but neither a button nor an image, and the update is called
// directly. Comparing the whole list demands exactly this one error.
TEST_F(AnimalShopTest, AButtonWithoutItsImageSaysSo) {
  buildPens();
  host::GameObject& o = scene().createObject("Suelto");
  auto& b = o.addComponent<BotonAnimal>();
  b.AnimalsControler = host::Handle<AnimalsControler>(pens_);
  b.ActualizarEstado(10);
  EXPECT_EQ(errors(), std::vector<std::string>{"El botón o la imagen del botón no están asignados correctamente."});
}

class BarnTest : public AnimalsSceneTest {
 protected:
  // Builds a barn whose tag and tile layer the caller chooses, the two properties the refusal
  // cases vary. The inventory starts hidden, so finding it active afterwards means the tap opened
  // it.
  host::GameObject& barn(const char* tag, bool withLayer) {
    host::GameObject& o = scene().createObject(std::string("Granero_") + tag);
    o.setTag(tag);
    if (withLayer) o.addComponent<host::Tilemap>();
    o.addComponent<host::BoxArea>(2.0f, 2.0f);
    inventory_ = &scene().createObject("Inventario");
    inventory_->setActive(false);
    o.addComponent<ClickGranero>().inventario = inventory_->ref();
    return o;
  }
  host::GameObject* inventory_ = nullptr;
};

TEST_F(BarnTest, ATapOnTheBarnOpensItsInventory) {
  host::GameObject& o = barn("Granero", true);
  frames(1);
  tap(camera_->worldToScreen(o.position()));
  EXPECT_TRUE(inventory_->activeSelf());
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
}

// Each case changes a single condition of the successful tap above, so a failure points to the
// check that let it through.
TEST_F(BarnTest, TapsThatDoNotOpenIt) {
  const struct {
    const char* name;
    const char* tag;
    bool layer;
    bool screenOpen;
  } cases[] = {{"a screen is open", "Granero", true, true},
               {"untagged", "Untagged", true, false},
               {"no tile layer", "Granero", false, false}};
  for (const auto& c : cases) {
    host::GameObject& o = barn(c.tag, c.layer);
    // Set in every round, so the open screen of the first case does not carry over and hide what
    // the later ones test.
    UIManager::IsUIOpen = c.screenOpen;
    frames(1);
    tap(camera_->worldToScreen(o.position()));
    EXPECT_FALSE(inventory_->activeSelf()) << c.name;
    // Restarting discards this round's barn, so the next tap meets only its own.
    restartGame();
  }
}

}  // namespace
}  // namespace game_test
