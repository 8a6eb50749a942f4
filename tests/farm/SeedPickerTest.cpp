// The seed picker: crop buttons gated by level, the selection's tint and planting mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "farm/ActualizarSemillasUIPlantado.h"
#include "farm/BotonSemilla.h"
#include "farm/CurrentPlant.h"
#include "farm/TileMap_plant_controler.h"
#include "support/game/GameSceneTest.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "store/PlayerEntityRepository.h"

namespace game_test {
namespace {

constexpr host::Color kWhite{255, 255, 255, 255};
constexpr host::Color kRed{255, 0, 0, 255};

// Builds a picker with five crop buttons, where crop n needs level n, for a level 3 player: three
// buttons open and two locked, so both sides of the gate are covered.
class SeedPickerTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Every button starts with this one sprite, so an image still equal to it has not been given
    // its crop's picture.
    locked_ = host::makeSprite("candado", 1, {0, 0, 8, 8}, 8);
    Player p = *PlayerEntityRepository::Instance().GetOrCreatePlayer();
    // The level is saved before the picker exists, so its first refresh already sees 3.
    p.Level = 3;
    PlayerEntityRepository::Instance().SavePlayer(p);

    farm_ = &scene().createObject("Granja").addComponent<TileMap_plant_controler>();
    host::GameObject& canvas = scene().createObject("Pantallas");
    canvas.addComponent<host::Canvas>();
    picker_ = &canvas.addChild("SeleccionadorSemilla");
    refresher_ = &picker_->addComponent<ActualizarSemillasUIPlantado>();
    host::GameObject& content = picker_->addChild("Contenido");
    // The refresher walks the children of this object, which is why the decoration added below is
    // visited too.
    refresher_->contentviewport = content.ref();
    selection_ = &picker_->addComponent<CurrentPlant>();
    selection_->tileMap_Plant_Controler = host::Handle<TileMap_plant_controler>(farm_);
    for (int crop = 1; crop <= 5; ++crop) {
      host::GameObject& o = content.addChild("Cultivo" + std::to_string(crop));
      host::Button& b = o.addComponent<host::Button>();
      o.addComponent<host::ImageWidget>(locked_);
      BotonSemilla& seed = o.addComponent<BotonSemilla>();
      seed.nivelRequerido = crop;
      seed.button = host::Handle<host::Button>(b);
      seed.imagenSemilla = host::makeSprite("cultivo" + std::to_string(crop), 1, {0, 0, 8, 8}, 8);
      // Each button is bound twice, with its crop id and with itself.
      b.onClick.add([this, crop] { selection_->CambiarValor(crop); });
      // Here b names the component itself, so capturing it by reference stays valid after this
      // pass of the loop. The crop above is a loop variable and has to be copied.
      b.onClick.add([this, &b] { selection_->ActualizarEstadoVisual(&b); });
      buttons_.push_back(&b);
      seeds_.push_back(&seed);
    }
    // A child without a BotonSemilla, to show that the refresh warns about it and carries on.
    content.addChild("Decoracion");
  }

  // Crops count from 1 and the vector from 0, so image(3) reads buttons_[2]. Nothing checks the
  // range: crop must be 1 to 5.
  host::ImageWidget& image(int crop) { return *buttons_[static_cast<std::size_t>(crop - 1)]->getComponent<host::ImageWidget>(); }
  host::Button& button(int crop) { return *buttons_[static_cast<std::size_t>(crop - 1)]; }

  host::SpritePtr locked_;
  // The raw pointers here and below refer to objects living in the scene; they own nothing and are
  // valid only while the engine lives.
  TileMap_plant_controler* farm_ = nullptr;
  host::GameObject* picker_ = nullptr;
  ActualizarSemillasUIPlantado* refresher_ = nullptr;
  CurrentPlant* selection_ = nullptr;
  std::vector<host::Button*> buttons_;
  std::vector<BotonSemilla*> seeds_;
};

TEST_F(SeedPickerTest, ALevelThreePlayerCanChooseTheCropsUpToLevelThree) {
  frames(1);
  for (int crop = 1; crop <= 5; ++crop) {
    EXPECT_EQ(button(crop).interactable(), crop <= 3) << crop;
    EXPECT_EQ(image(crop).sprite, crop <= 3 ? seeds_[static_cast<std::size_t>(crop - 1)]->imagenSemilla : locked_) << crop;
  }
  // The decoration only gets a warning (once at creation, once when shown).
  const auto warns = warnings();
  EXPECT_EQ(std::count(warns.begin(), warns.end(), "El botón Decoracion no tiene el componente BotonSemilla."), 2);
}

TEST_F(SeedPickerTest, ALevelUpCountsTheNextTimeThePickerIsShown) {
  frames(1);
  PlayerEntityRepository::Instance().SavePlayerLevel(5, 1);
  frames(1);
  // Saving a level does not refresh an open picker: a frame later button 5 is still locked.
  EXPECT_FALSE(button(5).interactable());
  // Hiding and showing the picker triggers the refresh at once, with no frame needed before the
  // checks below.
  picker_->setActive(false);
  picker_->setActive(true);
  EXPECT_TRUE(button(5).interactable());
  EXPECT_EQ(image(5).sprite, seeds_[4]->imagenSemilla);
}

// The gate works both ways but the picture only one: at level 1, button 3 can no longer be
// pressed, yet it keeps the crop sprite it got at level 3.
TEST_F(SeedPickerTest, AButtonSwitchedToItsCropKeepsThePictureWhenTheLevelDrops) {
  frames(1);
  PlayerEntityRepository::Instance().SavePlayerLevel(1, 1);
  refresher_->Actualizar();
  EXPECT_FALSE(button(3).interactable());
  EXPECT_EQ(image(3).sprite, seeds_[2]->imagenSemilla);
}

TEST_F(SeedPickerTest, AButtonWithoutItsButtonIsReportedAndSkipped) {
  // Cleared after SetUp, yet two errors are expected, so both refreshes, at creation and when
  // shown, run inside the first frame.
  seeds_[0]->button = {};
  frames(1);
  const auto errs = errors();
  EXPECT_EQ(std::count(errs.begin(), errs.end(), "El botón o la imagen del botón no están asignados correctamente."), 2);
  EXPECT_TRUE(button(2).interactable());
}

// Clicking crop 2, then 3, then 3 again takes planta through 2, 3 and 0. Choosing another crop
// moves the tint, while repeating the choice clears both the tint and CurrentButton.
TEST_F(SeedPickerTest, TheSelectionTogglesPlantingModeAndTheRedTint) {
  frames(1);
  EXPECT_TRUE(button(2).click());
  EXPECT_EQ(farm_->planta, 2);
  EXPECT_EQ(image(2).color, kRed);
  EXPECT_TRUE(button(3).click());
  EXPECT_EQ(farm_->planta, 3);
  EXPECT_EQ(image(2).color, kWhite);
  EXPECT_EQ(image(3).color, kRed);
  EXPECT_EQ(selection_->CurrentButton.get(), &button(3));
  EXPECT_TRUE(button(3).click());
  EXPECT_EQ(farm_->planta, 0);
  for (int crop = 1; crop <= 3; ++crop) EXPECT_EQ(image(crop).color, kWhite);
  EXPECT_EQ(selection_->CurrentButton.get(), nullptr);
}

}  // namespace
}  // namespace game_test
