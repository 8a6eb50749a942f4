// The purchase question of the real farm (ConfirmarCompra): what it asks, that the purchase it
// guards runs on "Comprar" only and only once, and that every other answer (Cancelar, the back
// key, a tap outside) spends nothing and leaves the screen it was asked over open.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "layout/farm/FarmSceneFixture.h"
#include "layout/kit/PurchaseConfirmation.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"

namespace {

using layout::farm::PurchaseConfirmation;
using layout_test::FarmSceneFixture;

constexpr const char* kBack = "<back key>";

class Purchase : public FarmSceneFixture {
 protected:
  PurchaseConfirmation& question() const {
    return *object("ConfirmarCompra")->getComponent<PurchaseConfirmation>();
  }
  // The fertilizer picker open for the free plot (-2, -2), as a player gets there.
  void openFertilizers() {
    build();
    frames(2);
    tapPlot(-2, -2);
    press("BotonFertilizar");
    frames(1);
    ASSERT_TRUE(shown("SeleccionadorFertilizante"));
  }
  void answer(const std::string& how) {
    if (how == kBack) {
      platform->inject(host::Key::Back);
      frames(1);
    } else {
      run(how);
    }
  }
};

struct Answer {
  const char* name;
  const char* how;  // a script line, or kBack
  bool buys;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class PurchaseAnswer : public Purchase, public ::testing::WithParamInterface<Answer> {};

TEST_P(PurchaseAnswer, SpendsOnlyOnComprarAndOtherwiseLeavesThePickerOpen) {
  const Answer& a = GetParam();
  openFertilizers();
  press("BotonFertilizante2");
  frames(1);
  ASSERT_TRUE(shown("ConfirmarCompra"));
  EXPECT_EQ(text("TextoConfirmarCompra"), "¿Comprar Fertilizante de oro por $500?");
  EXPECT_EQ(storedPlayer()->Monedas, 500) << "asking spends nothing";
  EXPECT_EQ(text("TextoMonedas"), "$500");

  answer(a.how);
  frames(2);
  EXPECT_FALSE(shown("ConfirmarCompra"));
  EXPECT_EQ(storedPlayer()->Monedas, a.buys ? 0 : 500);
  EXPECT_EQ(storedPlot(-2, -2)->FertilizanteId, a.buys ? 2 : 0);
  // Bought, the picker closes as it always did; any other answer leaves it for another choice.
  EXPECT_EQ(shown("SeleccionadorFertilizante"), !a.buys);
  EXPECT_EQ(UIManager::IsUIOpen, !a.buys);
  EXPECT_EQ(UIManager::BlockMovement, !a.buys);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PurchaseAnswer,
    ::testing::Values(Answer{"Comprar", "press BotonConfirmarCompra", true},
                      Answer{"Cancelar", "press BotonCancelarCompra", false},
                      // The bottom middle of the screen: off the question, on the farm and the help line.
                      Answer{"TapOutside", "tap 640 650", false},
                      Answer{"BackKey", kBack, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Purchase, ATapOutsideTheQuestionGoesNoFurtherThanTheQuestion) {
  openFertilizers();
  press("BotonFertilizante1");
  run("tap 640 650");  // outside the picker too: only the question closes
  frames(2);
  EXPECT_FALSE(shown("ConfirmarCompra"));
  ASSERT_TRUE(shown("SeleccionadorFertilizante"));
  run("tap 640 650");  // the picker's own rule is back: the next tap outside closes it
  frames(2);
  EXPECT_FALSE(shown("SeleccionadorFertilizante"));
  EXPECT_EQ(storedPlayer()->Monedas, 500);
}

TEST_F(Purchase, TheBoundPurchaseRunsOnceOnComprarAndNeverAfterAnotherAnswer) {
  build();
  frames(2);
  PurchaseConfirmation& q = question();
  int first = 0, second = 0;

  q.Ask("Gallina", 50, [&] { ++first; });
  EXPECT_TRUE(q.Asking());
  EXPECT_EQ(text("TextoConfirmarCompra"), "¿Comprar Gallina por $50?");
  press("BotonConfirmarCompra");
  q.Confirm();  // a second answer finds nothing pending
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(q.Asking());

  q.Ask("Gallina", 50, [&] { ++first; });
  press("BotonCancelarCompra");
  q.Confirm();
  EXPECT_EQ(first, 1) << "a cancelled purchase does not come back";

  // A new question replaces the one shown: only the one answered runs.
  q.Ask("Gallina", 50, [&] { ++first; });
  q.Ask("Vaca", 300, [&] { ++second; });
  EXPECT_EQ(text("TextoConfirmarCompra"), "¿Comprar Vaca por $300?");
  press("BotonConfirmarCompra");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // Hidden by anything else (a screen change), the question forgets its purchase.
  q.Ask("Gallina", 50, [&] { ++first; });
  q.object().setActive(false);
  q.Confirm();
  EXPECT_EQ(first, 1);
}

TEST_F(Purchase, ALongQuestionKeepsThePriceOnALineOfItsOwn) {
  build();
  frames(2);
  question().Ask("Mejora de la mina (nivel 3), la más honda de todas las que hay", 12000, [] {});
  const std::string t = text("TextoConfirmarCompra");
  ASSERT_NE(t.find('\n'), std::string::npos) << t;
  EXPECT_EQ(t.substr(t.rfind('\n') + 1), "por $12000?");
  EXPECT_EQ(PurchaseConfirmation::Question("Fertilizante", 200), "¿Comprar Fertilizante por $200?");
}

}  // namespace
