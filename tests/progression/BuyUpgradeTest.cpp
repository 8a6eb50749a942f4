// The purchase both buy buttons (the well's and the minigames') make through BuyUpgrade: each
// names itself in the warning of a counter or label the layout left unset, and the purchase is
// refused or made as it would be with them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "farm/SumarAgua.h"
#include "host/scene/Scene.h"
#include "progression/UpgradeMinigamesButton.h"
#include "progression/UpgradeType.h"
#include "store/PlayerEntityRepository.h"
#include "support/CaseNames.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

struct BuyButton {
  const char* name;
  const char* who;  ///< the component, as its warnings name it
  UpgradeType type;
  /// Puts the button on `o` and returns its purchase, made with no coin counter and no cost label.
  std::function<void()> (*place)(host::GameObject& o);
};

void PrintTo(const BuyButton& b, std::ostream* os) { *os << b.name; }

class BuyUpgradeWarnings : public GameSceneTest, public ::testing::WithParamInterface<BuyButton> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    host::GameObject& o = scene().createObject("Boton");
    o.addChild(SumarAgua::kIndicador);  // the well's own indicator, so its creation stays quiet
    buy_ = GetParam().place(o);
    frames(1);
    log_.clear();
  }
  static void storeCoins(int coins) {
    Player p = PlayerEntityRepository::NewPlayer();
    p.Monedas = coins;
    PlayerEntityRepository::Instance().SavePlayer(p);
  }
  static Player stored() { return *PlayerEntityRepository::Instance().TryGetPlayer(1).record; }
  std::string warning(const char* what) const { return std::string(GetParam().who) + ": " + what; }

  std::function<void()> buy_;
};

TEST_P(BuyUpgradeWarnings, ShortCoinsWithoutACounterAreToldAndChangeNothing) {
  storeCoins(100);
  buy_();
  EXPECT_EQ(warnings(), std::vector<std::string>{warning("falta el contador de monedas (ContadorOro).")});
  EXPECT_EQ(stored().Monedas, 100);
  EXPECT_EQ(Mejoras::NivelDe(stored(), GetParam().type), 0);
}

TEST_P(BuyUpgradeWarnings, APurchaseWithoutACostLabelIsToldAndStillMade) {
  storeCoins(20000);
  buy_();
  EXPECT_EQ(warnings(), std::vector<std::string>{warning("falta dónde mostrar el gasto (AnimSumO).")});
  EXPECT_EQ(stored().Monedas, 20000 - *Mejoras::Precio(GetParam().type, 0));
  EXPECT_EQ(Mejoras::NivelDe(stored(), GetParam().type), 1);
}

std::function<void()> placeWell(host::GameObject& o) {
  auto& well = o.addComponent<SumarAgua>();
  return [&well] { well.UpgradeWater({}, {}); };
}
std::function<void()> placeMine(host::GameObject& o) {
  auto& button = o.addComponent<UpgradeMinigamesButton>();
  return [&button] { button.UpgradeMina({}, {}); };
}
std::function<void()> placeBoat(host::GameObject& o) {
  auto& button = o.addComponent<UpgradeMinigamesButton>();
  return [&button] { button.UpgradeBarco({}, {}); };
}

const BuyButton kButtons[] = {
    {"well", "SumarAgua", UpgradeType::Agua, placeWell},
    {"mine", "UpgradeMinigamesButton", UpgradeType::Mina, placeMine},
    {"boat", "UpgradeMinigamesButton", UpgradeType::Barco, placeBoat},
};
INSTANTIATE_TEST_SUITE_P(EveryButton, BuyUpgradeWarnings, ::testing::ValuesIn(kButtons), testing_support::ByName());

}  // namespace
}  // namespace game_test
