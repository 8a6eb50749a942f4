// The farm as it starts: what a new player sees, where every named object is, the land of a new
// farm, a farm saved with other land, and the crop catalogue against the art and the screens.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "FarmSceneFixture.h"
#include "farm/BotonSemilla.h"
#include "farm/ParcelaMap.h"
#include "farm/TileMap_plant_controler.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "layout/content/CropCatalogue.h"
#include "layout/content/FarmGround.h"
#include "progression/LevelSystem.h"
#include "shell/UIManager.h"
#include "store/ParcelaRepository.h"
#include "support/CaseNames.h"

namespace {

using layout_test::FarmSceneFixture;
using layout::farm::Ground;

// Most cases follow one path: write a save through ParcelaRepository if one is needed, build() the
// scene, run frames so that it starts, then compare labels, tiles, components and stored plots
// with what the layout code promises. The save has to come before build(), because the farm takes
// its plots from the store when it starts. Tiles show what the player sees and storedPlot() shows
// what was kept, so some cases check both. The restart case calls build() twice over the same data
// folder, with closeGame() between.
class FarmLayout : public FarmSceneFixture {};

// Two frames let the scene start and the labels take their values before they are read.
TEST_F(FarmLayout, ANewFarmStartsWithItsCountersAndNothingOpen) {
  build();
  frames(2);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors().empty()) << errors().front();
  EXPECT_TRUE(warnings().empty()) << warnings().front();
  EXPECT_EQ(text("TextoMonedas"), "$500");
  EXPECT_EQ(text("TextoAgua"), "200");
  EXPECT_EQ(text("TextExperience"), "XP: 0/100");
  EXPECT_EQ(text("TextLevel"), "nivel: 1");
  EXPECT_EQ(text("AyudaGranja"), "Toca una parcela de tierra para plantar o abonar.");
  for (const char* screen : {"PanelPlantarOFertilizar", "SeleccionadorSemilla", "SeleccionadorFertilizante",
                             "PanelNivel", "PantallaPausa", "BotonTerminarPlantar", "AvisoPartida"})
    EXPECT_FALSE(shown(screen)) << screen;
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_FALSE(UIManager::BlockMovement);
  // Sixty game seconds pass in one real second. The waits in the other cases count on this: 600
  // game seconds are 10 real ones.
  EXPECT_EQ(host::Time::scale(), 60.0f);
}

// Every name docs/layout.md lists for the farm, so scripts and tests can rely on them.
class FarmObject : public FarmSceneFixture, public ::testing::WithParamInterface<const char*> {};

// This checks that the object exists, not that it is shown: PanelNivel and PantallaPausa are
// hidden on a new farm and must still be found.
TEST_P(FarmObject, IsThereUnderItsName) {
  build();
  frames(1);
  EXPECT_NE(object(GetParam()), nullptr) << GetParam();
}

// Each name becomes a case of its own with its own build, so a missing object fails by itself and
// does not hide the others. A renamed object has to be renamed here too.
INSTANTIATE_TEST_SUITE_P(
    Names, FarmObject,
    ::testing::Values("Arranque", "CamaraGranja", "GestorPantallas", "Granja", "MapaParcelas", "MapaCultivos",
                      "MarcaParcela", "Terrenos", "HUD", "ContadorOro", "TextoMonedas", "AnimaO", "ContadorAgua",
                      "TextoAgua", "AnimaA", "Experiencia", "TextExperience", "TextLevel", "RellenoExperiencia",
                      "BotonPausa", "BarraAyuda", "AyudaGranja", "BotonTerminarPlantar", "BloqueoHUD", "Pantallas",
                      "PanelPlantarOFertilizar", "BotonPlantar", "BotonFertilizar", "BotonCerrarPanel",
                      "SeleccionadorSemilla", "ContenedorSemillas", "BotonZanahoria", "BotonTrigo", "BotonTomate",
                      "BotonMaiz", "BotonCalabaza", "BotonFresa", "BotonConfirmarPlantar", "BotonCerrarSemillas",
                      "SeleccionadorFertilizante", "BotonFertilizante1", "BotonFertilizante2",
                      "BotonCerrarFertilizante", "PantallaNivel", "PanelNivel", "TextoNivelNuevo", "DesbloqueoNivel",
                      "NombreDesbloqueo", "BotonCerrarNivel", "PantallaPausa", "BotonContinuar",
                      "BotonVolverPausa", "Avisos", "AvisoPartida", "TextoAviso", "BotonCerrarAviso",
                      "BotonMisiones", "MarcaMisiones", "PantallaMisiones", "ListaMisiones", "BotonCerrarMisiones",
                      "EntradaMision1", "ReclamarMision1", "EntradaMision2", "EntradaMision4", "RachaDiaria",
                      "PantallaRacha", "BotonesRecompensas", "DiaRacha1", "BotonRacha1", "TextoBotonRacha1",
                      "DiaRacha7", "BotonRacha7", "BotonCerrarRacha", "EventosMundo", "EventoLluvia",
                      "EventoSequia", "EventoMigracion", "LluviaVisual", "SequiaVisual", "VeloLluvia",
                      "VeloTiempo", "MigracionVisual", "AvisoTiempo", "TextoTiempo",
                      "Pozo", "AguaAble", "AnimaPozo", "BotonTienda", "PanelDesbloqueo", "TextoFichas",
                      "BotonDesbloquear", "BotonCerrarDesbloqueo", "Tienda", "EstrellasPozo", "EstrellasBarco",
                      "EstrellasMina", "PrecioPozo", "PrecioBarco", "PrecioMina", "BotonMejorarPozo",
                      "BotonMejorarBarco", "BotonMejorarMina", "FichasTienda", "BotonCerrarTienda",
                      "PreguntaCompra", "ConfirmarCompra", "FueraConfirmarCompra", "PanelConfirmarCompra",
                      "TextoConfirmarCompra", "BotonConfirmarCompra", "BotonCancelarCompra", "PrecioDesbloqueo",
                      "FaseZanahoria", "CosechaZanahoria", "ElegidaZanahoria", "MarcaZanahoria", "ElegidaFresa",
                      "DuracionFertilizante1", "DuracionFertilizante2"),
    testing_support::ByPrint());

// Walks the whole rectangle of the plot map and checks the stored plots against startingGround(),
// then against a fixed list, so that a change to the layout's land cannot pass just because the
// store follows it.
TEST_F(FarmLayout, ANewFarmHasTwoTilledBlocksInTheMiddleAndLockedLandAround) {
  build();
  frames(1);
  std::set<std::pair<int, int>> unlocked;
  int records = 0;
  for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x) {
    for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y) {
      const std::optional<Parcela> p = storedPlot(x, y);
      // An assert, because the lines below read through p; a cell with no record ends the case
      // here.
      ASSERT_TRUE(p) << x << "," << y;
      ++records;
      if (p->Desbloqueado) unlocked.emplace(x, y);
      // Locked and Meadow cells must both be stored as not unlocked; only Farmland counts as
      // unlocked.
      EXPECT_EQ(p->Desbloqueado, layout::farm::startingGround(x, y) == Ground::Farmland) << x << "," << y;
    }
  }
  // A cell without a record has already ended the case, so this count equals the number of cells
  // and pins the size of the map's rectangle.
  EXPECT_EQ(records, 143);
  // Columns -2 and -1 by rows -2 to 1, which is 2 x 4 = 8 cells. Both sides are sets, so the order
  // in which the loop met the cells does not matter.
  const std::set<std::pair<int, int>> expected = {{-2, -2}, {-1, -2}, {-2, -1}, {-1, -1},
                                                  {-2, 0},  {-1, 0},  {-2, 1},  {-1, 1}};
  EXPECT_EQ(unlocked, expected);
  // Locked land on every side, to buy next; the edge no block covers is meadow for good.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-3, -1}, {0, -1}, {-2, -3}, {-1, 2}})
    EXPECT_EQ(layout::farm::startingGround(x, y), Ground::Locked) << x << "," << y;
  EXPECT_EQ(layout::farm::startingGround(-7, 0), Ground::Meadow);
  EXPECT_EQ(layout::farm::startingGround(0, 6), Ground::Meadow);
}

// The save wins over the layout in both directions: a plot it unlocked is farmland, and a plot it
// locked stays locked even where the layout tills the ground.
TEST_F(FarmLayout, AFarmSavedWithOtherLandShowsAndPlaysItsOwnGround) {
  {
    // This cell is not among the eight that a new farm unlocks, so green ground here can only come
    // from the save.
    Parcela bought(CellPos{2, 4, 0});
    bought.Desbloqueado = true;
    Parcela sold(CellPos{-2, -2, 0});  // tilled in this layout, locked in the save
    sold.Desbloqueado = false;
    Parcela building(CellPos{0, 0, 0});
    building.Desbloqueado = false;
    building.Construyendo = true;
    // 500 game seconds are over eight real seconds, so the plot is still under construction when
    // its tile is checked after one frame.
    building.TiempoDesbloqueo = 500;
    for (const Parcela* p : {&bought, &sold, &building}) ParcelaRepository::Instance().SaveParcela(*p);
  }
  build();
  frames(1);
  const host::Tilemap& plots = *object("MapaParcelas")->getComponent<host::Tilemap>();
  EXPECT_EQ(plots.tile({2, 4, 0}), farm().greenTile);
  EXPECT_EQ(plots.tile({-2, -2, 0})->name, "suelo_bloqueado");
  EXPECT_EQ(plots.tile({0, 0, 0})->name, "suelo_obra");

  // The locked plot is tapped first, while no panel is open, so the panel seen after the second
  // tap can only come from (2, 4).
  tapPlot(-2, -2);
  EXPECT_FALSE(shown("PanelPlantarOFertilizar")) << "locked land does nothing";
  tapPlot(2, 4);
  EXPECT_TRUE(shown("PanelPlantarOFertilizar")) << "land the save unlocked can be farmed";
}

// Follows one plot from construction to farmland while the game runs, first on the map and then in
// the store.
TEST_F(FarmLayout, AFinishedConstructionTurnsItsPlotGreen) {
  Parcela building(CellPos{0, 0, 0});
  building.Desbloqueado = false;
  building.Construyendo = true;
  building.TiempoDesbloqueo = 30;  // game seconds: half a real second on the farm
  ParcelaRepository::Instance().SaveParcela(building);
  build();
  frames(1);
  const host::Tilemap& plots = *object("MapaParcelas")->getComponent<host::Tilemap>();
  EXPECT_EQ(plots.tile({0, 0, 0})->name, "suelo_obra");
  // The 30 game seconds must run out within these frames. The check before them shows that the
  // plot did not start out green.
  frames(40);
  EXPECT_EQ(plots.tile({0, 0, 0}), farm().greenTile);
  // The new tile alone could be just a picture; the stored record must be unlocked too, or the
  // next start would show the plot locked again.
  ASSERT_TRUE(storedPlot(0, 0));
  EXPECT_TRUE(storedPlot(0, 0)->Desbloqueado);
}

// Ties together three lists that are kept apart: the catalogue, the controller's cultivos and the
// levels' unlocks. A crop added to one of them but not to the others fails here.
TEST_F(FarmLayout, EveryCropHasItsArtAndTheLevelScreenAnnouncesWhatTheSeedButtonsOpen) {
  build();
  frames(1);
  const TileMap_plant_controler& f = farm();
  const auto catalogue = layout::farm::cropCatalogue();
  // The loop uses one index for both lists, so their sizes must agree before it starts.
  ASSERT_EQ(f.cultivos.size(), catalogue.size());
  ASSERT_GE(catalogue.size(), 6u);
  std::set<int> unlockLevels, buttonLevels;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const layout::farm::CropContent& c = catalogue[i];
    const Cultivo& cultivo = f.cultivos[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.id, static_cast<int>(i) + 1) << "crop id k is entry k - 1";
    // One tile per growth phase: a carrot with four phases needs exactly four. The withered tile
    // is a separate field and is checked on its own below.
    ASSERT_EQ(cultivo.tiles.size(), static_cast<std::size_t>(cultivo.numFases));
    for (const host::Tile& t : cultivo.tiles) {
      ASSERT_NE(t, nullptr);
      EXPECT_FALSE(assets.art.find(t->name)->placeholder) << t->name;
    }
    ASSERT_NE(cultivo.tileMarchito, nullptr);
    EXPECT_FALSE(assets.art.find(cultivo.tileMarchito->name)->placeholder);
    const auto* button = object(c.button)->getComponent<BotonSemilla>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->nivelRequerido, c.nivelRequerido);
    // Crops of level 1 are open from the start, so no level-up announces them and they stay out of
    // the comparison.
    if (c.nivelRequerido > 1) buttonLevels.insert(c.nivelRequerido);
  }
  const LevelSystem& levels = *object("Niveles")->getComponent<LevelSystem>();
  for (const LevelUnlocks& entry : levels.unlocksPerLevel) {
    unlockLevels.insert(entry.level);
    ASSERT_FALSE(entry.unlockables.empty());
    EXPECT_NE(entry.unlockables.front().icon, nullptr);
  }
  // Equal sets catch both mistakes: a level that announces something no button opens, and a button
  // whose level announces nothing. Two crops that open at the same level count once.
  EXPECT_EQ(unlockLevels, buttonLevels);
  EXPECT_EQ(catalogue.front().nivelRequerido, 1) << "a new player has a crop to plant";
}

// Plays a little, closes the game and starts it again, so the values below can only come from the
// save.
TEST_F(FarmLayout, ASecondStartShowsTheFarmAsItWasLeft) {
  build();
  plantThroughPicker(-1, 0, "BotonZanahoria");
  // A carrot phase lasts 600 game seconds, so after 610 the crop is thirsty and the next tap
  // waters it.
  run("game-seconds 610");
  tapPlot(-1, 0);  // water: phase 2
  closeGame();

  build();
  frames(2);
  // The carrot took 10 of the 500 coins, and the watering below took 5 of the 200 units of water.
  EXPECT_EQ(text("TextoMonedas"), "$490");
  EXPECT_EQ(text("TextoAgua"), "195");
  const host::Tilemap& crops = *object("MapaCultivos")->getComponent<host::Tilemap>();
  ASSERT_NE(crops.tile({-1, 0, 0}), nullptr);
  // The number in the tile's name is the phase, so the watering before the close was saved and
  // drawn again.
  EXPECT_EQ(crops.tile({-1, 0, 0})->name, "zanahoria_2");
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
