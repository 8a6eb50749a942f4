// What the land-unlocking controller tells the layout when a tap on locked land opens nothing:
// the cell and why (far from the farmland, next to land still being built, being built itself,
// not for sale). A tap that opens the unlock panel, or one on tilled land, tells nothing.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "farm/Celdas.h"
#include "farm/ParcelaMap.h"
#include "farm/TilemapGroupCreator.h"
#include "host/render/Sprite.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "shell/UIManager.h"
#include "store/ParcelaRepository.h"
#include "support/CaseNames.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

host::Tile tile(const std::string& name) { return host::makeSprite(name, 1, host::RectI{0, 0, 32, 16}, 16); }

struct Closed {
  CellPos cell;
  MotivoCerrado why;
};

// The plot map is tilled where x >= 0; the block with corner (-2, -2) is being built.
class LandRefusal : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    for (const CellPos& c : {CellPos{-2, -2, 0}, CellPos{-1, -2, 0}, CellPos{-2, -1, 0}, CellPos{-1, -1, 0}}) {
      Parcela p(c);
      p.Desbloqueado = false;
      p.Construyendo = true;
      p.TiempoDesbloqueo = 500;
      ParcelaRepository::Instance().SaveParcela(p);
    }
    host::GameObject& o = scene().createObject("Parcelas");
    map_ = &o.addComponent<host::Tilemap>();
    for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x)
      for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y) map_->setTile({x, y, 0}, x >= 0 ? green_ : grey_);
    panel_ = &scene().createObject("PanelDesbloqueo");
    panel_->setActive(false);
    land_ = &scene().createObject("Terrenos").addComponent<TilemapGroupCreator>();
    land_->tilemap = host::Handle<host::Tilemap>(map_);
    land_->greenTile = green_;
    land_->greyTile = grey_;
    land_->buildTile = build_;
    land_->unlockPanel = panel_->ref();
    land_->OnTerrenoCerrado.add([this](const CellPos& cell, MotivoCerrado why) { told.push_back({cell, why}); });
    frames(1);
  }
  void tapCell(const CellPos& cell) {
    const host::Vec3 centre = map_->cellCenter(Celdas::AHost(cell));
    camera_->object().setPosition(centre);
    tap(camera_->worldToScreen(centre));
  }
  host::Tile green_ = tile("verde"), grey_ = tile("gris"), build_ = tile("obra");
  host::Tilemap* map_ = nullptr;
  host::GameObject* panel_ = nullptr;
  TilemapGroupCreator* land_ = nullptr;
  std::vector<Closed> told;
};

struct TapCase {
  const char* name;
  CellPos cell;
  std::optional<MotivoCerrado> why;  // none: nothing told
  bool opensPanel;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class LandRefusalCase : public LandRefusal, public ::testing::WithParamInterface<TapCase> {};

TEST_P(LandRefusalCase, ATapThatOpensNothingOnLockedLandSaysWhy) {
  const TapCase& c = GetParam();
  tapCell(c.cell);
  EXPECT_EQ(panel_->activeSelf(), c.opensPanel);
  if (!c.why) {
    EXPECT_TRUE(told.empty());
    return;
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].cell, c.cell);
  EXPECT_EQ(told[0].why, *c.why);
}

INSTANTIATE_TEST_SUITE_P(Taps, LandRefusalCase,
                         ::testing::Values(TapCase{"juntoALaTierra", {-2, 1, 0}, std::nullopt, true},
                                           TapCase{"tierraLabrada", {1, 0, 0}, std::nullopt, false},
                                           TapCase{"lejos", {-4, 1, 0}, MotivoCerrado::LejosDeLaTierra, false},
                                           TapCase{"soloObraAlLado", {-3, -2, 0}, MotivoCerrado::ObraAlLado, false},
                                           TapCase{"enObras", {-1, -1, 0}, MotivoCerrado::EnObras, false},
                                           TapCase{"columnaSinBloque", {-7, 0, 0}, MotivoCerrado::NoSeVende, false}),
                         testing_support::ByName());

TEST_F(LandRefusal, ABlockStartedInThisGameIsBeingBuilt) {
  tapCell({-2, 1, 0});
  ASSERT_TRUE(panel_->activeSelf());
  land_->EmpezarUnlock();
  EXPECT_FALSE(panel_->activeSelf());
  UIManager::IsUIOpen = UIManager::BlockMovement = false;  // as the panel's controls do
  tapCell({-2, 1, 0});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].why, MotivoCerrado::EnObras);
}

TEST_F(LandRefusal, NothingIsToldWhileAScreenIsOpen) {
  tapCell({-2, 1, 0});  // the panel opens and sets the screen flags
  ASSERT_TRUE(panel_->activeSelf());
  tapCell({-4, 1, 0});
  EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace game_test
