// Going back to the previous save from the pause screen: the button shows once a clean start
// kept a copy, asks first (Cancelar changes nothing), and confirming brings the farm back as it
// was at this start, with the replaced save kept aside and the game playing on.
#include <gtest/gtest.h>

#include <filesystem>

#include "layout/farm/FarmSceneFixture.h"

namespace layout_test {
namespace {

namespace fs = std::filesystem;

class RestoreSaveTest : public FarmSceneFixture {
 protected:
  // The farm built anew starts as a start does: the day's reward, not claimed in the fixture's
  // saves, is offered; it is claimed (+$100) and closed.
  void claimTheDailyReward() {
    ASSERT_TRUE(shown("PantallaRacha"));
    press("BotonRacha1");
    press("BotonCerrarRacha");
    frames(2);
  }
};

TEST_F(RestoreSaveTest, ConfirmingBringsBackTheFarmOfThisStartAndKeepsTheOtherAside) {
  // A first start keeps no copy (there was no save); the second start does.
  build();
  frames(2);
  run("press BotonPausa\nframes 2");
  EXPECT_FALSE(shown("BotonPartidaAnterior"));
  press("BotonContinuar");
  plantThroughPicker(-2, -2, "BotonZanahoria");
  closeGame();

  build();
  frames(2);
  plantThroughPicker(-1, -2, "BotonZanahoria");
  ASSERT_EQ(storedPlayer()->Monedas, 480);
  run("press BotonPausa\nframes 2");
  ASSERT_TRUE(shown("BotonPartidaAnterior"));
  press("BotonPartidaAnterior");
  frames(1);
  ASSERT_TRUE(shown("ConfirmarRestaurar"));
  press("BotonCancelarRestaurar");
  frames(1);
  EXPECT_FALSE(shown("ConfirmarRestaurar"));
  EXPECT_EQ(storedPlayer()->Monedas, 480);

  press("BotonPartidaAnterior");
  press("BotonConfirmarRestaurar");
  frames(3);
  EXPECT_EQ(text("TextoMonedas"), "$490");
  claimTheDailyReward();
  EXPECT_FALSE(shown("PantallaPausa"));
  EXPECT_TRUE(liveSeed(-2, -2));
  EXPECT_FALSE(liveSeed(-1, -2));
  EXPECT_TRUE(fs::exists(data.path() / "GameData-antes-de-restaurar-2026-05-04.db"));
  // The farm plays on, on the restored save.
  EXPECT_FALSE(storedPlot(-1, -2)->GetSemillaPlantada());
  plantThroughPicker(-1, -2, "BotonZanahoria");
  EXPECT_EQ(storedPlayer()->Monedas, 580);
  EXPECT_TRUE(storedPlot(-1, -2)->GetSemillaPlantada());
}

}  // namespace
}  // namespace layout_test
