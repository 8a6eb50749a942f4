// Buying land on the real farm, as a player does it: a tap on a locked block next to tilled
// land opens the unlock panel, its confirm button spends a token and starts the construction
// with its countdown label, and 1080 game seconds later the four plots are tilled, free and
// counted for mission 4. Also what must do nothing, a restart in the middle of a construction,
// and store failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "farm/TileMap_plant_controler.h"
#include "farm/TilemapGroupCreator.h"
#include "host/tilemap/Tilemap.h"
#include "layout/farm/FarmSceneFixture.h"
#include "shell/UIManager.h"
#include "store/Mision.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"

namespace {

using layout_test::FarmSceneFixture;
using store::StoreFaults;

// The block east of the starting farmland (corner (0, -2)) and its label cell.
const std::vector<CellPos> kEastBlock = {{0, -2, 0}, {1, -2, 0}, {0, -1, 0}, {1, -1, 0}};
constexpr CellPos kEastLabelCell{1, -1, 0};
// The block west of it (corner (-4, -2)), also next to the starting farmland.
const std::vector<CellPos> kWestBlock = {{-4, -2, 0}, {-3, -2, 0}, {-4, -1, 0}, {-3, -1, 0}};

class Land : public FarmSceneFixture {
 protected:
  void TearDown() override {
    StoreFaults::Clear();
    FarmSceneFixture::TearDown();
  }
  // The land-buying mission as the missions menu creates it.
  static void storeMission4() { MisionRepository::Instance().SaveMision(Mision(4, "Compra 5 parcelas", 1, 5, 500)); }
  static void storeBuilding(const std::vector<CellPos>& block, float left) {
    for (const CellPos& c : block) {
      Parcela p(c);
      p.Desbloqueado = false;
      p.Construyendo = true;
      p.TiempoDesbloqueo = left;
      ParcelaRepository::Instance().SaveParcela(p);
    }
  }
  static void storeTokens(int tokens) {
    Player p = PlayerEntityRepository::NewPlayer();
    p.PiezasDes = tokens;
    PlayerEntityRepository::Instance().SavePlayer(p);
  }
  const host::Tilemap& plots() const { return *object("MapaParcelas")->getComponent<host::Tilemap>(); }
  TilemapGroupCreator& land() const { return *object("Terrenos")->getComponent<TilemapGroupCreator>(); }
  std::string ground(const CellPos& c) const {
    const host::Tile t = plots().tile({c.x, c.y, c.z});
    return t ? t->name : "<none>";
  }
  int missionProgress(int id) const {
    const std::optional<Mision> m = MisionRepository::Instance().GetMision(id);
    return m ? m->ProgresoAcumulado : -1;
  }
  int plays(const std::string& clip) const {
    const auto all = soundsPlayed();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }
  void buyEastBlock() {
    tapPlot(0, -2);
    ASSERT_TRUE(shown("PanelDesbloqueo"));
    press("BotonDesbloquear");
    frames(2);
  }
};

TEST_F(Land, ABlockNextToTheFarmlandIsBoughtWithATokenAndReadyAfterItsConstruction) {
  storeMission4();
  build();
  frames(2);
  tapPlot(1, -1);
  ASSERT_TRUE(shown("PanelDesbloqueo"));
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  EXPECT_EQ(text("TextoFichas"), "Tienes 1 ficha de desbloqueo");
  EXPECT_TRUE(shown("BotonDesbloquear"));

  press("BotonDesbloquear");
  frames(2);
  EXPECT_FALSE(shown("PanelDesbloqueo"));
  EXPECT_FALSE(UIManager::IsUIOpen) << "the panel's control clears the flags it set";
  EXPECT_EQ(storedPlayer()->PiezasDes, 0);
  for (const CellPos& c : kEastBlock) {
    EXPECT_EQ(ground(c), "suelo_obra");
    ASSERT_TRUE(storedPlot(c.x, c.y));
    EXPECT_TRUE(storedPlot(c.x, c.y)->Construyendo);
  }
  // The label stands one unit above the label cell's corner.
  const host::GameObject* label = object("CuentaAtras");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(text("TextoCuentaAtras"), "18s");
  const host::Vec3 corner = plots().cellCorner({kEastLabelCell.x, kEastLabelCell.y, 0});
  EXPECT_FLOAT_EQ(label->position().x, corner.x);
  EXPECT_FLOAT_EQ(label->position().y, corner.y + 1);

  run("game-seconds 540");
  EXPECT_EQ(text("TextoCuentaAtras"), "9s");
  run("game-seconds 542");
  for (const CellPos& c : kEastBlock) {
    EXPECT_EQ(plots().tile({c.x, c.y, 0}), farm().greenTile);
    const std::optional<Parcela> p = storedPlot(c.x, c.y);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Desbloqueado);
    EXPECT_TRUE(p->Libre);
    EXPECT_FALSE(p->Construyendo);
  }
  EXPECT_EQ(missionProgress(4), 4) << "a block counts four plots";
  EXPECT_EQ(object("CuentaAtras"), nullptr);
  EXPECT_EQ(plays("parcela_lista"), 1) << "one sound for the four plots";

  tapPlot(0, -2);
  EXPECT_TRUE(shown("PanelPlantarOFertilizar")) << "the new land can be farmed";
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// Taps on land that cannot be bought (or not yet) open nothing.
struct NoPanelCase {
  const char* name;
  int x, y;
};

// Names the case in test listings.
void PrintTo(const NoPanelCase& c, std::ostream* os) { *os << c.name; }

class LandThatCannotBeBought : public Land, public ::testing::WithParamInterface<NoPanelCase> {};

TEST_P(LandThatCannotBeBought, OpensNoPanel) {
  build();
  frames(2);
  tapPlot(GetParam().x, GetParam().y);
  EXPECT_FALSE(shown("PanelDesbloqueo"));
  EXPECT_FALSE(shown("PanelPlantarOFertilizar"));
  EXPECT_FALSE(UIManager::IsUIOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Toques, LandThatCannotBeBought,
    ::testing::Values(NoPanelCase{"BloqueSinTierraAlLado", 2, 2}, NoPanelCase{"SoloEnDiagonal", 0, 2},
                      NoPanelCase{"ColumnaDePrado", -7, 0}, NoPanelCase{"FilaDePrado", 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Land, ABlockNextToLandUnderConstructionWaitsForItToBeTilled) {
  storeBuilding(kEastBlock, 600);
  build();
  frames(2);
  tapPlot(2, -2);  // block (2, -2): its only neighbour is the east block, still being built
  EXPECT_FALSE(shown("PanelDesbloqueo"));
  run("game-seconds 610");
  tapPlot(2, -2);
  EXPECT_TRUE(shown("PanelDesbloqueo"));
}

TEST_F(Land, WhileThePanelIsOpenOtherTapsOpenNothingAndATapOutsideClosesItForFree) {
  build();
  frames(2);
  tapPlot(0, -2);
  ASSERT_TRUE(shown("PanelDesbloqueo"));
  const TileGroup* east = land().selectedGroup;
  ASSERT_NE(east, nullptr);
  // The panel lies over the middle of the farm: taps there are the panel's, not the land's.
  tapPlot(-3, -2);  // the west block, also for sale
  tapPlot(-2, -2);  // farmland
  EXPECT_TRUE(shown("PanelDesbloqueo"));
  EXPECT_FALSE(shown("PanelPlantarOFertilizar"));
  EXPECT_EQ(land().selectedGroup, east);

  tapPlot(-6, 4);  // out on the far side of the farm: the panel closes, and that is all
  EXPECT_FALSE(shown("PanelDesbloqueo"));
  frames(2);
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_EQ(storedPlayer()->PiezasDes, 1);
  for (const auto* block : {&kWestBlock, &kEastBlock})
    for (const CellPos& c : *block) EXPECT_FALSE(storedPlot(c.x, c.y)->Construyendo);

  tapPlot(-3, -2);  // now the west block's own panel
  ASSERT_TRUE(shown("PanelDesbloqueo"));
  press("BotonDesbloquear");
  frames(2);
  for (const CellPos& c : kWestBlock) EXPECT_TRUE(storedPlot(c.x, c.y)->Construyendo);
  for (const CellPos& c : kEastBlock) EXPECT_FALSE(storedPlot(c.x, c.y)->Construyendo);
}

TEST_F(Land, WithoutTokensThePanelSaysSoAndOffersNoConfirm) {
  storeTokens(0);
  build();
  frames(2);
  tapPlot(0, -2);
  ASSERT_TRUE(shown("PanelDesbloqueo"));
  EXPECT_EQ(text("TextoFichas"), "No tienes fichas de desbloqueo");
  EXPECT_FALSE(shown("BotonDesbloquear"));
  EXPECT_TRUE(shown("ComoGanarFichas"));
  press("BotonCerrarDesbloqueo");
  frames(2);
  EXPECT_FALSE(UIManager::IsUIOpen);
}

TEST_F(Land, ABlockThatEndsWhileThePanelIsOpenOnAnotherLeavesThatChoiceStanding) {
  storeTokens(2);
  storeBuilding(kEastBlock, 30);
  build();
  frames(2);
  tapPlot(-3, -2);
  ASSERT_TRUE(shown("PanelDesbloqueo"));
  run("game-seconds 40");  // the east block ends under the open panel
  EXPECT_EQ(ground({0, -2, 0}), "suelo_tierra");
  press("BotonDesbloquear");
  frames(2);
  for (const CellPos& c : kWestBlock) EXPECT_TRUE(storedPlot(c.x, c.y)->Construyendo);
  EXPECT_EQ(storedPlayer()->PiezasDes, 1);
}

TEST_F(Land, ARestartInTheMiddleOfAConstructionShowsTheTimeLeftAndFinishesFromIt) {
  storeMission4();
  storeBuilding(kEastBlock, 500);
  build();
  frames(2);
  for (const CellPos& c : kEastBlock) EXPECT_EQ(ground(c), "suelo_obra");
  EXPECT_EQ(text("TextoCuentaAtras"), "8s");
  tapPlot(0, -2);
  EXPECT_FALSE(shown("PanelDesbloqueo")) << "a block being built is no longer for sale";
  run("game-seconds 490");
  EXPECT_EQ(ground({0, -2, 0}), "suelo_obra");
  run("game-seconds 12");
  for (const CellPos& c : kEastBlock) EXPECT_EQ(ground(c), "suelo_tierra");
  EXPECT_EQ(missionProgress(4), 4);
  EXPECT_EQ(object("CuentaAtras"), nullptr) << "the label counted itself out";
}

TEST_F(Land, AConstructionStartedByThePlayerGoesOnAfterARestartFromTheSavedTime) {
  build();
  frames(2);
  buyEastBlock();
  run("game-seconds 450");  // the growth save keeps the countdown every 100 game seconds
  closeGame();

  build();
  frames(2);
  const float left = storedPlot(0, -2)->TiempoDesbloqueo;
  EXPECT_GE(left, 1080.0f - 450.0f);
  EXPECT_LE(left, 1080.0f - 350.0f);
  EXPECT_EQ(text("TextoCuentaAtras"), std::to_string(static_cast<int>(std::lround(left / 60))) + "s");
  for (const CellPos& c : kEastBlock) EXPECT_EQ(ground(c), "suelo_obra");
  run("game-seconds " + std::to_string(static_cast<int>(left) + 3));
  for (const CellPos& c : kEastBlock) EXPECT_EQ(ground(c), "suelo_tierra");
}

TEST_F(Land, ANewFarmOffersEveryBlockWithoutFarmland) {
  build();
  frames(2);
  EXPECT_EQ(land().tileGroups.size(), 28u) << "30 blocks, two of them tilled from the start";
  int buyable = 0;
  for (const TileGroup& g : land().tileGroups) buyable += land().HasGreenAdjacentTiles(g) ? 1 : 0;
  EXPECT_EQ(buyable, 6) << "two above, two below, one each side of the starting farmland";
}

// --- store failures ----------------------------------------------------------------------------

TEST_F(Land, APlotThatCannotBeReadAtTheStartKeepsItsBlockOffTheMarketAndIsNotOverwritten) {
  {
    Parcela kept(CellPos{0, -2, 0});  // locked, with a stored detail that must survive
    kept.Desbloqueado = false;
    kept.FertilizanteId = 2;
    kept.FertilizanteTimeRemain = 42;
    ParcelaRepository::Instance().SaveParcela(kept);
  }
  build();
  // The land controller reads the blocks corner by corner: 20 blocks (80 plots) come first.
  StoreFaults::FailNext("Parcela.find", 1, 80);
  frames(2);
  StoreFaults::Clear();
  const auto errs = errors();
  ASSERT_FALSE(errs.empty());
  EXPECT_EQ(errs.front().rfind("Error al obtener la parcela: ", 0), 0u) << errs.front();
  const auto warns = warnings();
  EXPECT_TRUE(std::any_of(warns.begin(), warns.end(), [](const std::string& w) {
    return w == "TilemapGroupCreator: la parcela 0,-2,0 no se pudo leer; su bloque no se ofrece hasta que se pueda leer.";
  }));
  tapPlot(0, -2);
  EXPECT_FALSE(shown("PanelDesbloqueo"));
  EXPECT_EQ(storedPlot(0, -2)->FertilizanteTimeRemain, 42.0f);
}

TEST_F(Land, AFailedPlotSaveWhenBuyingIsLoggedAndTheOtherPlotsGoOn) {
  build();
  frames(2);
  tapPlot(0, -2);
  StoreFaults::FailNext("Parcela.upsert", 1, 0);
  press("BotonDesbloquear");
  StoreFaults::Clear();
  frames(2);
  const auto errs = errors();
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_EQ(errs.front().rfind("Error al guardar la parcela: ", 0), 0u) << errs.front();
  EXPECT_FALSE(storedPlot(0, -2)->Construyendo);
  for (const CellPos& c : {CellPos{1, -2, 0}, CellPos{0, -1, 0}, CellPos{1, -1, 0}})
    EXPECT_TRUE(storedPlot(c.x, c.y)->Construyendo);
}

TEST_F(Land, ATokenThatCannotBeSpentBuysNothing) {
  build();
  frames(2);
  tapPlot(0, -2);
  StoreFaults::FailNext("Player.upsert");
  press("BotonDesbloquear");
  StoreFaults::Clear();
  frames(2);
  ASSERT_FALSE(errors().empty());
  EXPECT_TRUE(log.has(host::LogLevel::Warning, "PanelDesbloqueo: no se pudo gastar la ficha; el terreno no se desbloquea."));
  EXPECT_EQ(storedPlayer()->PiezasDes, 1);
  for (const CellPos& c : kEastBlock) {
    EXPECT_FALSE(storedPlot(c.x, c.y)->Construyendo);
    EXPECT_EQ(ground(c), "suelo_bloqueado");
  }
  EXPECT_FALSE(UIManager::IsUIOpen) << "the panel closed; the player can try again";
  tapPlot(0, -2);
  EXPECT_TRUE(shown("PanelDesbloqueo"));
}

TEST_F(Land, ARecordThatCannotBeCreatedAtTheFirstStartIsLoggedAndTheFarmPlaysOn) {
  build();
  StoreFaults::FailNext("Parcela.upsert");  // the land controller's first new record
  frames(2);
  StoreFaults::Clear();
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors().front().rfind("Error al guardar la parcela: ", 0), 0u) << errors().front();
  // The farm controller, loading next, created it in its turn.
  ASSERT_TRUE(storedPlot(-6, -6));
  EXPECT_FALSE(storedPlot(-6, -6)->Desbloqueado);
  buyEastBlock();
  EXPECT_TRUE(storedPlot(0, -2)->Construyendo);
}

TEST_F(Land, AFailedMissionSaveWhenABlockEndsIsLoggedAndTheLandIsStillTilled) {
  storeMission4();
  storeBuilding(kEastBlock, 5);
  build();
  frames(1);
  StoreFaults::FailNext("Mision.upsert", 4, 0);
  run("game-seconds 10");
  StoreFaults::Clear();
  const auto errs = errors();
  ASSERT_EQ(errs.size(), 4u);
  for (const std::string& e : errs) EXPECT_EQ(e.rfind("Error al guardar la misión: ", 0), 0u) << e;
  for (const CellPos& c : kEastBlock) EXPECT_EQ(ground(c), "suelo_tierra");
  EXPECT_EQ(missionProgress(4), 0);
}

}  // namespace
