// What the farm controller tells the layout about a tap on a planted plot: a growing crop that
// does not ask for water yet is announced with the growth time it still needs and the plot's
// growth multiplier; every other tap, and the rain's waterings, announce nothing.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "farm/FarmSceneTest.h"
#include "support/CaseNames.h"

namespace game_test {
namespace {

Semilla wheatAt(int fase, float tiempo, bool marchito = false) {
  Semilla s(1, "Default");
  s.Fase = fase;
  s.TiempoPasado = tiempo;
  s.Marchito = marchito;
  return s;
}

struct Told {
  CellPos cell;
  float left, multiplier;
};

class FarmTapAnnouncement : public FarmSceneTest {
 protected:
  void listen() {
    farm_->OnAunNoPideAgua.add([this](const CellPos& cell, float left, float multiplier) {
      told.push_back({cell, left, multiplier});
    });
  }
  std::vector<Told> told;
};

struct TapCase {
  const char* name;
  Semilla semilla;
  float multiplier;           // the plot's fertilizer (1: none)
  std::optional<float> left;  // the growth time told, if any
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class FarmTapAnnouncementCase : public FarmTapAnnouncement, public ::testing::WithParamInterface<TapCase> {};

TEST_P(FarmTapAnnouncementCase, OnlyACropThatDoesNotAskForWaterYetIsAnnounced) {
  const TapCase& c = GetParam();
  const CellPos cell{1, 1, 0};
  Parcela plot = plantedPlot(cell, c.semilla);
  if (c.multiplier != 1) plot.Fertilizar(2, c.multiplier, 12000);
  storePlot(plot);
  startFarm();
  listen();
  tapCell(cell);
  if (!c.left) {
    EXPECT_TRUE(told.empty());
    return;
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].cell, cell);
  EXPECT_FLOAT_EQ(told[0].left, *c.left);
  EXPECT_FLOAT_EQ(told[0].multiplier, c.multiplier);
  EXPECT_EQ(storedPlayer().Agua, 200) << "nothing is charged for it";
}

// The wheat waits 60 s per phase; the farm's first frame and the tap's two frames grow it by a
// game second each (two on a plot with fertilizer 2).
INSTANTIATE_TEST_SUITE_P(Taps, FarmTapAnnouncementCase,
                         ::testing::Values(TapCase{"creciendo", wheatAt(1, 10), 1, 47.0f},
                                           TapCase{"abonada", wheatAt(1, 10), 2, 44.0f},
                                           TapCase{"sedienta", wheatAt(1, 70), 1, std::nullopt},
                                           TapCase{"marchita", wheatAt(-1, 2000, true), 1, std::nullopt},
                                           TapCase{"madura", wheatAt(3, 0), 1, std::nullopt}),
                         testing_support::ByName());

TEST_F(FarmTapAnnouncement, TheRainsWateringsAreNoTapsAndTellNothing) {
  const CellPos cell{1, 1, 0};
  storePlot(plantedPlot(cell, wheatAt(1, 10)));
  startFarm();
  listen();
  farm_->RegarCultivo(cell);  // as the rain does, for every planted plot
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(countInfo("El cultivo en (1, 1, 0) aún no requiere riego. Falta 49.0s."), 1) << "the log line stays";
}

}  // namespace
}  // namespace game_test
