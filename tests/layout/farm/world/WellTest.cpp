// The well on the real farm: what a tap gives by level and weather, the wait until it is ready
// again and a restart in the middle of it, and store failures on each of its saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "farm/ParcelaMap.h"
#include "farm/SumarAgua.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Label.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/farm/world/AnimalsLayout.h"
#include "layout/farm/world/WellLayout.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"
#include "world/Lluvia.h"

namespace {

using layout_test::FarmSceneFixture;
using store::StoreFaults;

class Well : public FarmSceneFixture {
 protected:
  void TearDown() override {
    StoreFaults::Clear();
    FarmSceneFixture::TearDown();
  }
  static void storePlayer(int waterLevel, float wait = 0, int coins = 500) {
    Player p = PlayerEntityRepository::NewPlayer();
    p.NivelAgua = waterLevel;
    p.CooldownPozo = wait;
    p.Monedas = coins;
    PlayerEntityRepository::Instance().SavePlayer(p);
  }
  SumarAgua& well() const { return *object("Pozo")->getComponent<SumarAgua>(); }
  int plays(const std::string& clip) const {
    const auto all = soundsPlayed();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }
  // The texts of the water gain labels now floating under the water counter.
  std::vector<std::string> gainLabels() const {
    std::vector<std::string> out;
    host::GameObject& spot = *object("AnimaPozo");
    for (std::size_t i = 0; i < spot.childCount(); ++i)
      if (!spot.child(i).isDestroying())
        if (auto* l = spot.child(i).getComponentInChildren<host::Label>()) out.push_back(l->text());
    return out;
  }
};

// The well has a meadow cell of its own: off the plot grid, on no pen, and its picture (which
// stands up from its base over the cells behind it) overlaps the ground of no pen cell, so the
// animals walking there are never hidden behind it.
TEST_F(Well, StandsOnACellOfItsOwnAndItsPictureCoversNoPen) {
  build();
  frames(1);
  const CellPos wellCell{layout::farm::kWellCellX, layout::farm::kWellCellY, 0};
  EXPECT_FALSE(ParcelaMap::EnRejilla(wellCell));
  host::GameObject& well = *object("Pozo");
  const auto* body = well.getComponent<host::SpriteRenderer>();
  ASSERT_TRUE(body && body->sprite);
  const host::Vec2 size = body->sprite->worldSize();
  const host::Vec3 at = well.position();
  const float left = at.x - body->sprite->pivot.x * size.x, bottom = at.y - body->sprite->pivot.y * size.y;
  const float right = left + size.x, top = bottom + size.y;
  // Its base lies in its own cell: the diamond of 2 x 1 units round the cell's centre.
  const float cx = static_cast<float>(wellCell.x - wellCell.y), cy = static_cast<float>(wellCell.x + wellCell.y) * 0.5f;
  EXPECT_LE(std::abs(at.x - cx) + 2 * std::abs(at.y - cy), 1.0f);
  // A rectangle meets a cell's diamond when its nearest point is within the diamond's measure.
  auto gap = [](float lo, float hi, float c) { return c < lo ? lo - c : c > hi ? c - hi : 0.0f; };
  for (const auto& pen : layout::farm::penCells())
    for (const CellPos& c : pen) {
      SCOPED_TRACE("pen cell " + std::to_string(c.x) + ", " + std::to_string(c.y));
      EXPECT_FALSE(c == wellCell);
      const float px = static_cast<float>(c.x - c.y), py = static_cast<float>(c.x + c.y) * 0.5f;
      EXPECT_GE(gap(left, right, px) + 2 * gap(bottom, top, py), 1.0f) << "the well's picture covers this pen cell";
    }
}

TEST_F(Well, ANewFarmsWellGivesTwentyFiveWaterAndIsReadyAgainAfterAThousandGameSeconds) {
  build();
  frames(2);
  EXPECT_TRUE(shown("AguaAble")) << "a new player's well is ready";
  press("Pozo");
  frames(1);
  EXPECT_EQ(text("TextoAgua"), "225");
  EXPECT_EQ(storedPlayer()->Agua, 225);
  EXPECT_EQ(gainLabels(), std::vector<std::string>{"+ 25"});
  EXPECT_EQ(plays("pozo"), 1);
  EXPECT_FALSE(shown("AguaAble"));

  press("Pozo");  // waiting: nothing
  frames(1);
  EXPECT_EQ(storedPlayer()->Agua, 225);
  run("game-seconds 990");
  EXPECT_FALSE(shown("AguaAble"));
  run("game-seconds 12");
  EXPECT_TRUE(shown("AguaAble"));
  EXPECT_EQ(storedPlayer()->CooldownPozo, 0.0f);
  press("Pozo");
  frames(1);
  EXPECT_EQ(storedPlayer()->Agua, 250);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

struct YieldCase {
  const char* name;
  int level;
  bool rain;
  int water;
  /// A level the game lacks: the start mends it to 0 and says so first.
  bool mended = false;
};

// Names the case in test listings.
void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.name; }

class WellYield : public Well, public ::testing::WithParamInterface<YieldCase> {};

TEST_P(WellYield, GivesTheWaterOfItsLevelDoubledInTheRain) {
  storePlayer(GetParam().level);
  build();
  frames(2);
  EXPECT_EQ(shown("AvisoPartida"), GetParam().mended);
  if (GetParam().mended) {
    press("BotonCerrarAviso");
    frames(1);
  }
  Lluvia::lloviendo = GetParam().rain;
  press("Pozo");
  frames(1);
  EXPECT_EQ(storedPlayer()->Agua, 200 + GetParam().water);
  EXPECT_EQ(text("TextoAgua"), std::to_string(200 + GetParam().water));
}

INSTANTIATE_TEST_SUITE_P(Niveles, WellYield,
                         ::testing::Values(YieldCase{"Nivel0", 0, false, 25}, YieldCase{"Nivel0Lluvia", 0, true, 50},
                                           YieldCase{"Nivel1", 1, false, 50}, YieldCase{"Nivel1Lluvia", 1, true, 100},
                                           YieldCase{"Nivel2", 2, false, 100}, YieldCase{"Nivel2Lluvia", 2, true, 200},
                                           YieldCase{"Nivel3", 3, false, 300}, YieldCase{"Nivel3Lluvia", 3, true, 600},
                                           YieldCase{"NivelDesconocido", 7, false, 25, true},
                                           YieldCase{"NivelNegativoLluvia", -1, true, 50, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Well, ARestartInTheMiddleOfTheWaitResumesItFromTheLastSave) {
  build();
  frames(2);
  press("Pozo");
  run("game-seconds 450");
  const float saved = storedPlayer()->CooldownPozo;
  EXPECT_GE(saved, 350.0f) << "saved every 100 game seconds";
  EXPECT_LE(saved, 450.0f);
  closeGame();

  build();
  frames(2);
  EXPECT_FALSE(shown("AguaAble"));
  EXPECT_NEAR(well().timewait, saved, 2.5f) << "resumed from the save (and two frames on)";
  run("game-seconds " + std::to_string(static_cast<int>(1000 - saved) - 5));
  EXPECT_FALSE(shown("AguaAble"));
  run("game-seconds 7");
  EXPECT_TRUE(shown("AguaAble"));
}

TEST_F(Well, ARestartBeforeTheFirstSaveOfTheWaitFindsTheWellReady) {
  build();
  frames(2);
  well().Dbcountupdater = 0;  // a wait begun right after a save
  press("Pozo");
  run("game-seconds 50");
  closeGame();
  build();
  frames(2);
  EXPECT_TRUE(shown("AguaAble"));
}

TEST_F(Well, ATapWhileAScreenIsOpenIsIgnored) {
  build();
  frames(2);
  UIManager::IsUIOpen = true;
  press("Pozo");
  frames(1);
  EXPECT_EQ(storedPlayer()->Agua, 200);
  EXPECT_TRUE(shown("AguaAble"));
}

TEST_F(Well, TheWaitStandsStillWhileThePauseScreenIsOpen) {
  build();
  frames(2);
  press("Pozo");
  frames(1);
  const float before = well().timewait;
  press("BotonPausa");
  frames(600);
  EXPECT_FLOAT_EQ(well().timewait, before);
  press("BotonContinuar");
  frames(2);
  EXPECT_GT(well().timewait, before);
}

// --- store failures ----------------------------------------------------------------------------

TEST_F(Well, AWaterSaveThatFailsIsLoggedAndTheWellStaysReady) {
  build();
  frames(2);
  StoreFaults::FailNext("Player.upsert");
  press("Pozo");
  StoreFaults::Clear();
  frames(1);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors().front().rfind("Error al guardar el jugador: ", 0), 0u) << errors().front();
  EXPECT_EQ(storedPlayer()->Agua, 200);
  EXPECT_TRUE(shown("AguaAble"));  // nothing was drawn: the well can be used again at once
  EXPECT_TRUE(well().able);
}

TEST_F(Well, APlayerThatCannotBeReadGetsNoWaterSavedOverTheStoredOne) {
  storePlayer(0);
  {
    Player p = *PlayerEntityRepository::Instance().GetPlayer(1);
    p.Agua = 3;  // nearly dry: a new player's 200 + 25 would be a gift over the real stock
    PlayerEntityRepository::Instance().SavePlayer(p);
  }
  build();
  frames(2);
  StoreFaults::FailNext("Player.find");
  press("Pozo");
  StoreFaults::Clear();
  frames(1);
  EXPECT_EQ(storedPlayer()->Agua, 3);
  EXPECT_TRUE(shown("AguaAble")) << "the tap can be repeated";
  const auto warns = warnings();
  EXPECT_TRUE(std::any_of(warns.begin(), warns.end(), [](const std::string& w) {
    return w == "SumarAgua: no se pudo leer el jugador; no se guarda nada para no perder sus datos.";
  }));
  press("Pozo");
  frames(1);
  EXPECT_EQ(storedPlayer()->Agua, 28);
}

TEST_F(Well, AFailedSaveOfTheWaitIsLoggedAndTheStoredWaitIsKept) {
  build();
  frames(2);
  press("Pozo");
  run("game-seconds 150");  // one periodic save done
  const float kept = storedPlayer()->CooldownPozo;
  ASSERT_GT(kept, 0.0f);
  StoreFaults::FailNext("Player.upsert");
  run("game-seconds 101");  // the next one fails
  StoreFaults::Clear();
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors().front().rfind("Error al guardar el jugador: ", 0), 0u) << errors().front();
  EXPECT_FLOAT_EQ(storedPlayer()->CooldownPozo, kept);
  run("game-seconds 760");
  EXPECT_TRUE(shown("AguaAble")) << "the wait went on in memory";
  EXPECT_EQ(storedPlayer()->CooldownPozo, 0.0f);
}

}  // namespace
