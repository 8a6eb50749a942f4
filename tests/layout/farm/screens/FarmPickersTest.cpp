// The seed and fertilizer pickers of the real farm: what their cards tell before a choice, the
// chosen seed marked by an outline and a check (besides the selection's tint), and where the
// pickers and the purchase question stand: never over the HUD's coin, water and level counters,
// at the sizes a phone and a desktop give.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "host/render/Geometry.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/RectLayout.h"
#include "layout/content/CropCatalogue.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/farm/screens/FarmPickers.h"
#include "store/Player.h"
#include "store/PlayerEntityRepository.h"

namespace {

using layout_test::FarmSceneFixture;

TEST(PickerText, RealSecondsAndFactorsAsTheCardsWriteThem) {
  struct Case {
    float gameSeconds;
    const char* text;
  };
  for (const Case& c : {Case{600, "10 s"}, Case{750, "12,5 s"}, Case{1234, "20,6 s"}, Case{6000, "100 s"},
                        Case{12000, "200 s"}, Case{30, "0,5 s"}})
    EXPECT_EQ(layout::farm::realSecondsText(c.gameSeconds), c.text) << c.gameSeconds;
  EXPECT_EQ(layout::farm::factorText(1.5f), "×1,5");
  EXPECT_EQ(layout::farm::factorText(2.0f), "×2");
}

class Pickers : public FarmSceneFixture {
 protected:
  void openSeeds(int x = -2, int y = -2) {
    tapPlot(x, y);
    press("BotonPlantar");
    frames(1);
    ASSERT_TRUE(shown("SeleccionadorSemilla"));
  }
};

TEST_F(Pickers, EveryCardTellsWhatTheCropCostsTakesAndPays) {
  build();
  frames(2);
  openSeeds();
  // The carrot as the catalogue has it: its level is 1, the card works from the start.
  const layout::farm::CropContent& carrot = *layout::farm::cropById(1);
  EXPECT_EQ(text("PrecioZanahoria"), "$" + std::to_string(carrot.precio));
  EXPECT_EQ(text("FaseZanahoria"), layout::farm::realSecondsText(carrot.tiempoDeEspera) + " por fase");
  EXPECT_EQ(text("CosechaZanahoria"), "+$" + std::to_string(carrot.ganancia) + " y +10 XP");
  EXPECT_EQ(text("NivelZanahoria"), "nivel 1");
  // A locked card says the level that opens it, and its numbers are there to plan for.
  for (const layout::farm::CropContent& crop : layout::farm::cropCatalogue()) {
    const std::string id = std::string(crop.button).substr(5);
    EXPECT_EQ(text("Nivel" + id), "nivel " + std::to_string(crop.nivelRequerido)) << id;
    EXPECT_NE(text("Fase" + id).find(" s por fase"), std::string::npos) << id;
    EXPECT_NE(text("Cosecha" + id).find(" XP"), std::string::npos) << id;
  }
  press("BotonCerrarSemillas");
  frames(2);

  tapPlot(-2, -2);
  press("BotonFertilizar");
  frames(1);
  EXPECT_EQ(text("PrecioFertilizante1"), "$200");
  EXPECT_EQ(text("EfectoFertilizante1"), "crece ×1,5 más deprisa");
  EXPECT_EQ(text("DuracionFertilizante1"), "durante 100 s");
  EXPECT_EQ(text("PrecioFertilizante2"), "$500");
  EXPECT_EQ(text("EfectoFertilizante2"), "crece ×2 más deprisa");
  EXPECT_EQ(text("DuracionFertilizante2"), "durante 200 s");
}

TEST_F(Pickers, TheChosenSeedWearsTheOutlineAndTheCheckBesideItsTint) {
  Player p = PlayerEntityRepository::NewPlayer();
  p.Level = 3;
  PlayerEntityRepository::Instance().SavePlayer(p);
  build();
  frames(2);
  openSeeds();
  const auto tint = [&](const char* button) {
    return object(std::string("Imagen") + button)->getComponent<host::ImageWidget>()->color;
  };
  for (const char* mark : {"ElegidaZanahoria", "ElegidaTrigo", "ElegidaTomate"}) EXPECT_FALSE(shown(mark)) << mark;

  press("BotonTrigo");
  EXPECT_TRUE(shown("ElegidaTrigo"));
  EXPECT_TRUE(shown("MarcaTrigo"));
  EXPECT_EQ(tint("BotonTrigo"), (host::Color{255, 0, 0, 255})) << "the selection's tint stays";
  press("BotonTomate");
  EXPECT_FALSE(shown("ElegidaTrigo"));
  EXPECT_TRUE(shown("ElegidaTomate"));
  EXPECT_EQ(tint("BotonTrigo"), (host::Color{255, 255, 255, 255}));
  press("BotonTomate");  // chosen again: nothing is chosen
  EXPECT_FALSE(shown("ElegidaTomate"));

  // Ended from the HUD with the picker closed, the mark is gone when it opens again.
  press("BotonZanahoria");
  press("BotonCerrarSemillas");
  frames(2);
  press("BotonTerminarPlantar");
  frames(2);
  openSeeds();
  EXPECT_FALSE(shown("ElegidaZanahoria"));
}

// --- nothing covers the counters ------------------------------------------------------------------

struct Opening {
  const char* name;
  const char* script;
  const char* screen;  // what must stay off the counters
};

struct Window {
  int w, h;
};

// Name the cases in test listings.
void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }
void PrintTo(const Window& s, std::ostream* os) { *os << s.w << "x" << s.h; }

const Opening kOpenings[] = {
    // (-2, -2) stands right of the middle, (-1, 1) left of it: the pickers go to either side.
    {"SemillasIzquierda", "tap-cell MapaParcelas -2 -2\npress BotonPlantar", "SeleccionadorSemilla"},
    {"SemillasDerecha", "tap-cell MapaParcelas -1 1\npress BotonPlantar", "SeleccionadorSemilla"},
    {"FertilizanteIzquierda", "tap-cell MapaParcelas -2 -2\npress BotonFertilizar", "SeleccionadorFertilizante"},
    {"FertilizanteDerecha", "tap-cell MapaParcelas -1 1\npress BotonFertilizar", "SeleccionadorFertilizante"},
    {"Pregunta", "tap-cell MapaParcelas -2 -2\npress BotonFertilizar\npress BotonFertilizante2",
     "PanelConfirmarCompra"},
};

class PickerPlace : public Pickers, public ::testing::WithParamInterface<std::tuple<Window, Opening>> {};

bool overlap(const host::RectF& a, const host::RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_P(PickerPlace, StaysOffTheCoinWaterAndLevelCounters) {
  const auto& [size, opening] = GetParam();
  screen = host::SizeI{size.w, size.h};
  build();
  frames(2);
  run(opening.script);
  frames(2);
  ASSERT_TRUE(shown(opening.screen)) << opening.name;
  const host::RectF panel = object(opening.screen)->rectLayout()->screenRect();
  for (const char* counter : {"ContadorOro", "ContadorAgua", "Experiencia"}) {
    const host::RectF c = object(counter)->rectLayout()->screenRect();
    EXPECT_FALSE(overlap(panel, c)) << opening.screen << " (" << panel.x << ", " << panel.y << ", " << panel.w
                                    << " x " << panel.h << ") covers " << counter << " (" << c.x << ", " << c.y
                                    << ", " << c.w << " x " << c.h << ")";
  }
  // And the screen is on the screen: nothing the player needs is cut off.
  EXPECT_GE(panel.x, 0.0f);
  EXPECT_GE(panel.y, 0.0f);
  EXPECT_LE(panel.x + panel.w, static_cast<float>(size.w));
  EXPECT_LE(panel.y + panel.h, static_cast<float>(size.h));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PickerPlace,
    ::testing::Combine(::testing::Values(Window{640, 360}, Window{1280, 720}, Window{2400, 1080}),
                       ::testing::ValuesIn(kOpenings)),
    [](const auto& info) {
      const Window s = std::get<0>(info.param);
      return std::get<1>(info.param).name + std::string("_") + std::to_string(s.w) + "x" + std::to_string(s.h);
    });

}  // namespace
