// The upgrade price label and level picture for every level of every kind, and the unlock
// tokens' display and spending, each on a small object of its own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "farm/AguaLogica.h"
#include "host/render/Sprite.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "progression/FichasDisplayManager.h"
#include "progression/UpgradeCostDisplay.h"
#include "progression/UpgradesDisplay.h"
#include "store/PlayerEntityRepository.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

// Each test puts a display component on a widget, runs a frame so that it starts, and then reads
// the text, picture or error line it left. Where certain upgrade levels are needed, the test first
// stores a player built by playerWith, which changes three levels of a new player's record and
// keeps the rest. No test hands a player to a component: the stored record is the link between
// them.
Player playerWith(int well, int boat, int mine) {
  Player p = PlayerEntityRepository::NewPlayer();
  p.NivelAgua = well;
  p.NivelBarco = boat;
  p.NivelMina = mine;
  return p;
}

class UpgradeDisplays : public GameSceneTest {
 protected:
  // The first call makes the canvas and later calls reuse it, so object paths in error lines start
  // with 'Lienzo/'.
  host::GameObject& widget(const char* name) {
    if (!canvas_) {
      canvas_ = &scene().createObject("Lienzo");
      canvas_->addComponent<host::Canvas>();
    }
    return canvas_->addChild(name);
  }
  host::GameObject* canvas_ = nullptr;
};

// One row: `level` is stored for all three kinds, `label` is the exact text expected, and an empty
// one means the label must be cleared.
struct CostCase {
  const char* name;
  UpgradeType type;
  int level;
  const char* label;
};

// Names the case in test listings.
void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class CostLabel : public UpgradeDisplays, public ::testing::WithParamInterface<CostCase> {};

TEST_P(CostLabel, WritesThePriceOfTheNextLevel) {
  const CostCase& c = GetParam();
  PlayerEntityRepository::Instance().SavePlayer(playerWith(c.level, c.level, c.level));
  host::GameObject& o = widget("Precio");
  // The old text gives the rows that expect an empty label their force: a component that left the
  // label alone would fail them.
  o.addComponent<host::Label>("viejo");
  // The kind is set after the component is added, so the label has to be written later than
  // addComponent, by the end of the frame.
  o.addComponent<UpgradeCostDisplay>().upgradeType = c.type;
  frames(1);
  EXPECT_EQ(o.getComponent<host::Label>()->text(), c.label);
}

// Level n shows the price of level n + 1, so Agua at 1 reads $5000, and level 3 has nothing left
// to buy. Levels outside 0 to 3 and an unknown kind give an empty text. The row names become test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CostLabel,
    ::testing::Values(CostCase{"Agua0", UpgradeType::Agua, 0, "$2000"}, CostCase{"Agua1", UpgradeType::Agua, 1, "$5000"},
                      CostCase{"Agua2", UpgradeType::Agua, 2, "$15000"}, CostCase{"Agua3", UpgradeType::Agua, 3, "Max"},
                      CostCase{"Barco0", UpgradeType::Barco, 0, "$2000"}, CostCase{"Barco1", UpgradeType::Barco, 1, "$6000"},
                      CostCase{"Barco2", UpgradeType::Barco, 2, "$10000"}, CostCase{"Barco3", UpgradeType::Barco, 3, "Max"},
                      CostCase{"Mina0", UpgradeType::Mina, 0, "$3000"}, CostCase{"Mina1", UpgradeType::Mina, 1, "$7000"},
                      CostCase{"Mina2", UpgradeType::Mina, 2, "$12000"}, CostCase{"Mina3", UpgradeType::Mina, 3, "Max"},
                      CostCase{"NivelRaro", UpgradeType::Mina, 4, ""}, CostCase{"NivelNegativo", UpgradeType::Agua, -1, ""},
                      CostCase{"TipoRaro", static_cast<UpgradeType>(7), 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeDisplays, APriceLabelWithoutItsTextSaysSoAtCreation) {
  widget("SinTexto").addComponent<UpgradeCostDisplay>();
  frames(1);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors().front(), "UpgradeCostDisplay: el objeto 'Lienzo/SinTexto' no tiene texto.");
}

// Sprites are indexed by level: 2 picks e2, while 3 is past the three entries, so the image keeps
// e0 and one error line is written.
TEST_F(UpgradeDisplays, TheLevelPictureShowsItsLevelsStarsAndKeepsThePictureWhenOneIsMissing) {
  PlayerEntityRepository::Instance().SavePlayer(playerWith(2, 0, 3));
  const host::SpritePtr sprites[] = {host::makeSprite("e0", 1, {0, 0, 8, 8}, 8), host::makeSprite("e1", 1, {0, 0, 8, 8}, 8),
                                     host::makeSprite("e2", 1, {0, 0, 8, 8}, 8)};
  auto make = [&](const char* name, UpgradeType type) -> UpgradesDisplay& {
    host::GameObject& o = widget(name);
    o.addComponent<host::ImageWidget>(sprites[0]);
    auto& d = o.addComponent<UpgradesDisplay>();
    d.upgradeType = type;
    d.starSprites.assign(std::begin(sprites), std::end(sprites));
    return d;
  };
  UpgradesDisplay& well = make("Pozo", UpgradeType::Agua);
  UpgradesDisplay& mine = make("Mina", UpgradeType::Mina);
  frames(1);
  EXPECT_EQ(well.imageComponent->sprite->name, "e2");
  EXPECT_EQ(mine.imageComponent->sprite->name, "e0") << "no picture for level 3: it stays";
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors().front(), "No se encontró un sprite para el nivel: 3");
}

TEST_F(UpgradeDisplays, TheTokenDisplayCountsThemAndHidesTheConfirmWhenNoneIsLeft) {
  host::GameObject& panel = widget("Panel");
  host::Label& count = panel.addChild("Cuenta").addComponent<host::Label>();
  host::GameObject& confirm = panel.addChild("Confirmar");
  auto& tokens = panel.addComponent<FichasDisplayManager>();
  tokens.fichasText = host::Handle<host::Label>(count);
  tokens.objetoADesactivar = confirm.ref();
  frames(1);
  EXPECT_EQ(count.text(), "Tienes 1 ficha de desbloqueo") << "a new player holds one";
  EXPECT_TRUE(confirm.activeSelf());
  EXPECT_EQ(countInfo("wepajeee"), 1);

  tokens.gastar();
  EXPECT_EQ(count.text(), "Tienes 1 ficha de desbloqueo") << "rewritten only when shown again";
  // Hiding and showing the panel is what refreshes the text and the confirm button, at once and
  // without a frame.
  panel.setActive(false);
  panel.setActive(true);
  EXPECT_EQ(count.text(), "No tienes fichas de desbloqueo");
  EXPECT_FALSE(confirm.activeSelf());
  EXPECT_EQ(PlayerEntityRepository::Instance().GetPlayer(1)->PiezasDes, 0);

  PlayerEntityRepository::Instance().addPiezasDes(2);
  panel.setActive(false);
  panel.setActive(true);
  EXPECT_EQ(count.text(), "Tienes 2 fichas de desbloqueo") << "the plural from two on";
}

TEST_F(UpgradeDisplays, TheWaterCounterShowsTheStockAndFollowsItsChanges) {
  host::GameObject& o = widget("Agua");
  host::Label& label = o.addComponent<host::Label>();
  o.addComponent<AguaLogica>();
  frames(1);
  EXPECT_EQ(label.text(), "200");
  // Saving the stock updates the label during the call, with no frame in between, and a negative
  // stock is shown as it is.
  PlayerEntityRepository::Instance().SavePlayerAgua(-5, 1);
  EXPECT_EQ(label.text(), "-5");

  widget("SinTexto").addComponent<AguaLogica>();
  frames(1);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors().front(), "AguaLogica: el contador de agua 'Lienzo/SinTexto' no tiene texto.");
}

}  // namespace
}  // namespace game_test
