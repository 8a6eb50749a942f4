// The upgrades screen of the real farm, from the HUD's shop button: the rows' stars and prices,
// purchases and their refusals, and store failures in the middle of a purchase.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/animation/Animator.h"
#include "host/ui/ImageWidget.h"
#include "layout/farm/FarmSceneFixture.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"

namespace {

using layout_test::FarmSceneFixture;
using store::StoreFaults;

// Every test seeds the stored player first and then calls open(), because open() builds the farm
// from what the store holds. Later checks read both the labels on the screen and storedPlayer(),
// so a change that reaches only one of them is caught.
class Upgrades : public FarmSceneFixture {
 protected:
  // Faults are cleared before the base teardown, so one left armed by a test that stopped early
  // cannot hit the teardown's own store calls or the next test.
  void TearDown() override {
    StoreFaults::Clear();
    FarmSceneFixture::TearDown();
  }
  // Only coins and the three levels are overridden. The rest keeps NewPlayer's values, and the
  // tests rely on them, for example for the single unlock token shown in "FichasTienda".
  static void storePlayer(int coins, int well = 0, int boat = 0, int mine = 0) {
    Player p = PlayerEntityRepository::NewPlayer();
    p.Monedas = coins;
    p.NivelAgua = well;
    p.NivelBarco = boat;
    p.NivelMina = mine;
    PlayerEntityRepository::Instance().SavePlayer(p);
  }
  // The ASSERT here returns from open() alone; the calling test still runs on after the failure.
  void open() {
    build();
    frames(2);
    press("BotonTienda");
    frames(1);
    ASSERT_TRUE(shown("Tienda"));
  }
  std::string stars(const std::string& row) const {
    const auto* image = object("Estrellas" + row)->getComponent<host::ImageWidget>();
    return image && image->sprite ? image->sprite->name : "<none>";
  }
  std::string counterState() const { return object("ContadorOro")->getComponent<host::Animator>()->currentState(); }
  // Presses a row's "Mejorar" and answers "Comprar" to the question it asks.
  void buy(const std::string& button) {
    // Works only for a row that still has a next level. At the top level no question appears, so
    // those tests use press() directly.
    press(button);
    ASSERT_TRUE(shown("ConfirmarCompra")) << button;
    press("BotonConfirmarCompra");
  }
};

TEST_F(Upgrades, TheShopButtonOpensTheRowsWithTheirStarsAndPricesAndTheCloseButtonClearsTheFlags) {
  // Three different levels, so a row wired to another row's data would show the wrong stars or
  // price.
  storePlayer(500, 1, 0, 2);
  open();
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  EXPECT_EQ(stars("Pozo"), "estrellas_1");
  EXPECT_EQ(stars("Barco"), "estrellas_0");
  EXPECT_EQ(stars("Mina"), "estrellas_2");
  // A price is that of the next level: the well at level 1 shows what level 2 costs.
  EXPECT_EQ(text("PrecioPozo"), "$5000");
  EXPECT_EQ(text("PrecioBarco"), "$2000");
  EXPECT_EQ(text("PrecioMina"), "$12000");
  EXPECT_EQ(text("FichasTienda"), "Tienes 1 ficha de desbloqueo");
  for (const char* line : {"nivel agua: 1", "nivel mina: 2", "nivel Barco: 0"})
    EXPECT_TRUE(log.has(host::LogLevel::Info, line)) << line;

  tapPlot(-2, -2);  // the map waits while the screen is open
  EXPECT_FALSE(shown("PanelPlantarOFertilizar"));
  press("BotonCerrarTienda");
  frames(2);
  EXPECT_FALSE(shown("Tienda"));
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_FALSE(UIManager::BlockMovement);
}

TEST_F(Upgrades, AWellUpgradeAtTwoThousandCoinsReachesLevelOneAndTheWellThenGivesFifty) {
  // Exactly the price of level 1, so the purchase must also succeed when it leaves 0 coins.
  storePlayer(2000);
  open();
  press("BotonMejorarPozo");
  frames(1);
  EXPECT_EQ(text("TextoConfirmarCompra"), "¿Comprar Mejora del pozo (nivel 1) por $2000?");
  EXPECT_EQ(storedPlayer()->Monedas, 2000) << "nothing is spent before the answer";
  press("BotonConfirmarCompra");
  frames(1);
  EXPECT_FALSE(shown("ConfirmarCompra"));
  EXPECT_TRUE(shown("Tienda")) << "the screen stays for the next purchase";
  const Player p = *storedPlayer();
  EXPECT_EQ(p.Monedas, 0);
  EXPECT_EQ(p.NivelAgua, 1);
  EXPECT_EQ(text("TextoMonedas"), "$0");
  EXPECT_EQ(stars("Pozo"), "estrellas_1") << "the stars follow at once";
  EXPECT_EQ(text("PrecioPozo"), "$5000") << "and the price of the next level";
  // The screen has to close first, since the map does not take taps while it is open.
  press("BotonCerrarTienda");
  frames(2);
  press("Pozo");
  frames(1);
  // The 50 from the level 1 well comes on top of the new player's starting water.
  EXPECT_EQ(storedPlayer()->Agua, 250);
}

struct Purchase {
  const char* name;
  int coins, well, boat, mine;
  const char* button;
  bool bought;            // false: refused with the shake, or the top level
  int coinsAfter;
  int wellAfter, boatAfter, mineAfter;
  // Joined to "Precio" to find the label, so "Barco" reads "PrecioBarco".
  const char* priceRow;   // the row whose price is checked afterwards
  const char* priceAfter;
  // Last and defaulted, so only the top-level rows of the table need to spell it out.
  bool asked = true;      // false at the top level: nothing to buy, nothing to ask
};

// Names the case in test listings.
void PrintTo(const Purchase& c, std::ostream* os) { *os << c.name; }

class UpgradePurchase : public Upgrades, public ::testing::WithParamInterface<Purchase> {};

TEST_P(UpgradePurchase, ChargesThePriceOfTheNextLevelOrChangesNothing) {
  const Purchase& c = GetParam();
  storePlayer(c.coins, c.well, c.boat, c.mine);
  open();
  // Taken from the store before the press, so a refusal can be compared over the whole player and
  // not just the four fields checked below.
  const Player before = *storedPlayer();
  press(c.button);
  // Too few coins does not suppress the question: with 1999 coins for a $2000 boat it is still
  // asked, and the refusal comes after confirming.
  EXPECT_EQ(shown("ConfirmarCompra"), c.asked);
  if (c.asked) press("BotonConfirmarCompra");
  frames(1);
  const Player after = *storedPlayer();
  EXPECT_EQ(after.Monedas, c.coinsAfter);
  EXPECT_EQ(after.NivelAgua, c.wellAfter);
  EXPECT_EQ(after.NivelBarco, c.boatAfter);
  EXPECT_EQ(after.NivelMina, c.mineAfter);
  if (!c.bought) {
    EXPECT_EQ(after, before) << "a refusal changes nothing in the store";
  }
  EXPECT_EQ(text(std::string("Precio") + c.priceRow), c.priceAfter);
}

// The rows cover the edges: one coin short (1999 of 2000, 4999 of 5000), the exact price, the step
// to level 3 where the label turns to "Max", and level 3 itself with coins to spare. GoogleTest
// needs the case names unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Compras, UpgradePurchase,
    ::testing::Values(
        Purchase{"BarcoFaltaUnaMoneda", 1999, 0, 0, 0, "BotonMejorarBarco", false, 1999, 0, 0, 0, "Barco", "$2000"},
        Purchase{"BarcoJusto", 2000, 0, 0, 0, "BotonMejorarBarco", true, 0, 0, 1, 0, "Barco", "$6000"},
        Purchase{"BarcoNivel2", 10000, 0, 2, 0, "BotonMejorarBarco", true, 0, 0, 3, 0, "Barco", "Max"},
        Purchase{"MinaNivel0", 3000, 0, 0, 0, "BotonMejorarMina", true, 0, 0, 0, 1, "Mina", "$7000"},
        Purchase{"MinaNivel2", 12000, 0, 0, 2, "BotonMejorarMina", true, 0, 0, 0, 3, "Mina", "Max"},
        Purchase{"MinaMaxima", 99999, 0, 0, 3, "BotonMejorarMina", false, 99999, 0, 0, 3, "Mina", "Max", false},
        Purchase{"PozoSinMonedas", 4999, 1, 0, 0, "BotonMejorarPozo", false, 4999, 1, 0, 0, "Pozo", "$5000"},
        Purchase{"PozoNivel2", 15000, 2, 0, 0, "BotonMejorarPozo", true, 0, 3, 0, 0, "Pozo", "Max"},
        Purchase{"PozoMaximo", 15000, 3, 0, 0, "BotonMejorarPozo", false, 15000, 3, 0, 0, "Pozo", "Max", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Upgrades, APurchaseWithoutTheCoinsShakesTheCoinCounterAndATopLevelSaysSo) {
  // One player serves both refusals: 100 coins are too few for the boat's $2000, and the well is
  // already at level 3.
  storePlayer(100, 3);
  open();
  buy("BotonMejorarBarco");
  frames(1);
  EXPECT_EQ(counterState(), "Temblar");
  EXPECT_TRUE(log.has(host::LogLevel::Info, "ANIMACION"));
  press("BotonMejorarPozo");
  frames(1);
  EXPECT_TRUE(log.has(host::LogLevel::Info, "Nivel máximo alcanzado."));
}

// --- store failures in the middle of a purchase -------------------------------------------------

struct FailedStep {
  const char* name;
  const char* button;
  int skipUpserts;  // 0: the coins' save fails; 1: the level's
  const char* warning;
};

// Names the case in test listings.
void PrintTo(const FailedStep& c, std::ostream* os) { *os << c.name; }

class UpgradeStoreFault : public Upgrades, public ::testing::WithParamInterface<FailedStep> {};

TEST_P(UpgradeStoreFault, LeavesTheStoredPlayerAsItWas) {
  // 20000 coins cover any of the level 2 prices, so only the injected fault can stop the purchase.
  storePlayer(20000, 1, 1, 1);
  open();
  const Player before = *storedPlayer();
  press(GetParam().button);
  // Armed after storePlayer and the opening press, so that neither uses up the fault. With a skip
  // of 1, the save that takes the coins passes, the level's save fails, and the save that returns
  // the coins passes again because only one failure is armed.
  StoreFaults::FailNext("Player.upsert", 1, GetParam().skipUpserts);
  press("BotonConfirmarCompra");
  StoreFaults::Clear();
  frames(1);
  // Exactly one error also shows that giving the coins back did not fail.
  ASSERT_EQ(errors().size(), 1u);
  // rfind with position 0 equal to 0 is a starts-with test; the rest of the message is left open.
  EXPECT_EQ(errors().front().rfind("Error al guardar el jugador: ", 0), 0u) << errors().front();
  EXPECT_TRUE(log.has(host::LogLevel::Warning, GetParam().warning));
  EXPECT_EQ(*storedPlayer(), before);
  EXPECT_EQ(text("TextoMonedas"), "$20000");
}

// The well is tried at both failing saves, the boat and the mine at one each.
INSTANTIATE_TEST_SUITE_P(
    Fallos, UpgradeStoreFault,
    ::testing::Values(
        FailedStep{"PozoCobro", "BotonMejorarPozo", 0, "La mejora no se pudo cobrar; no se sube de nivel."},
        FailedStep{"PozoNivel", "BotonMejorarPozo", 1,
                   "El nuevo nivel de la mejora no se pudo guardar; se devuelven las monedas."},
        FailedStep{"BarcoCobro", "BotonMejorarBarco", 0, "La mejora no se pudo cobrar; no se sube de nivel."},
        FailedStep{"MinaNivel", "BotonMejorarMina", 1,
                   "El nuevo nivel de la mejora no se pudo guardar; se devuelven las monedas."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
