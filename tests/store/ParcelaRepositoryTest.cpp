// The plot records: reads, saves, the update operations, lists and failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreFixture.h"
#include "store/ParcelaRepository.h"
#include "store/StoreFaults.h"
#include "support/CaseNames.h"

namespace store_test {
namespace {

using store::StoreFaults;

class ParcelaRepositoryTest : public OpenStoreTest {
 protected:
  ParcelaRepository& plots = ParcelaRepository::Instance();

  // Makes the same plots on each call, so a test can rebuild its expected values instead of
  // keeping them. The plots vary in lock state and seed so that mixed-up records compare unequal.
  static std::vector<Parcela> grid(int count) {
    std::vector<Parcela> out;
    for (int i = 0; i < count; ++i) {
      // Fills rows of 13 cells: x runs from -6 to 6 and y rises by one per row from -5. Index 0 is
      // (-6,-5), index 13 is (-6,-4), and 143 plots end at (6,5), with no position repeated.
      Parcela p(CellPos{i % 13 - 6, i / 13 - 5, 0});
      // Indexes 0, 3, 6 and so on are locked.
      p.Desbloqueado = i % 3 != 0;
      p.Fertilizar(2, 1.5f, 30.25f);
      // Odd indexes get a seed with an id from 1 to 7: index 1 gets 2, index 7 gets 1. Even ones
      // have none, so both forms of the record are covered.
      if (i % 2) p.SetSemillaPlantada(Semilla(i % 7 + 1, "Default"));
      out.push_back(p);
    }
    return out;
  }
};

TEST_F(ParcelaRepositoryTest, AStoredPlotReadsBackEqualAndFresh) {
  Parcela p(CellPos{-3, 5, 0});
  p.Construyendo = true;
  // 0.1 has no exact binary form, so this shows that the stored text keeps enough digits to give
  // back the same float.
  p.TiempoDesbloqueo = 0.1f;
  p.SetSemillaPlantada(Semilla(3, "Default"));
  plots.SaveParcela(p);
  // A single save writes this one info line. Other tests count it to learn how many times a plot
  // was saved, so its exact spelling matters.
  EXPECT_EQ(infos(), std::vector<std::string>{"Accedido a Parcenla"});
  std::optional<Parcela> back = plots.GetParcela(CellPos{-3, 5, 0});
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, p);
  // The plot returned is the caller's own copy: changing it without saving must not show in the
  // next read.
  back->Libre = false;
  EXPECT_TRUE(plots.GetParcela(CellPos{-3, 5, 0})->Libre);
}

TEST_F(ParcelaRepositoryTest, TheDocumentHoldsEveryPropertyAndTheSeedAsText) {
  Parcela p(CellPos{1, 2, 0});
  p.SetSemillaPlantada(Semilla(3, "Default"));
  plots.SaveParcela(p);
  closeStore();
  RawStore raw(storeFile());
  // The position text is both the key and a member. The seed is a JSON document stored as a
  // string, so its quotes are escaped once inside the outer document. A whole float such as
  // TiempoDesbloqueo is written as 0, without a decimal point. Setting a seed leaves Libre true;
  // PlantarSemilla is what clears it.
  EXPECT_EQ(raw.Doc("Parcela", "1,2,0"),
            R"({"PosicionSerializada":"1,2,0","Desbloqueado":true,"Libre":true,"MultiplicadorCrecimiento":1,)"
            R"("TiempoDesbloqueo":0,"Construyendo":false,"FertilizanteId":0,"FertilizanteTimeRemain":0,)"
            R"("SemillaPlantadaJson":"{\"ID\":3,\"Tipo\":\"Default\",\"Fase\":1,\"Marchito\":false,)"
            R"(\"TiempoPasado\":0,\"Regada\":false,\"SeñalAguaActiva\":false,\"SeñalCosecharActiva\":false,)"
            R"(\"ExperienciaPorCosecha\":10}"})");
}

TEST_F(ParcelaRepositoryTest, MissingPlotsAndEmptyListsAreQuiet) {
  EXPECT_FALSE(plots.GetParcela(CellPos{0, 0, 0}).has_value());
  // Absent is a normal answer, distinct from a failed read.
  EXPECT_TRUE(plots.TryGetParcela(CellPos{0, 0, 0}).absent());
  EXPECT_TRUE(plots.GetAllParcelas().empty());
  plots.DeleteParcela(CellPos{4, 4, 0});
  plots.SaveParcelas({});
  plots.DeleteAllParcelas();
  // The streamed text is evaluated only when the check fails, and then the log has at least one
  // line, so front() is never called on an empty list.
  EXPECT_TRUE(log_.lines().empty()) << log_.lines().front().text;
}

TEST_F(ParcelaRepositoryTest, PlantingOnANewCellWritesTheRecordTwice) {
  Semilla seed(4, "Default");
  plots.PlantarSemilla(CellPos{2, 3, 0}, seed);
  // No record exists for the cell, so one save creates the plot and a second one stores it with
  // the seed.
  EXPECT_EQ(countInfo("Accedido a Parcenla"), 2);
  std::optional<Parcela> p = plots.GetParcela(CellPos{2, 3, 0});
  ASSERT_TRUE(p.has_value());
  EXPECT_FALSE(p->Libre);
  // The plot created by planting starts unlocked; the next test shows that an existing lock is
  // kept.
  EXPECT_TRUE(p->Desbloqueado);
  EXPECT_EQ(p->GetSemillaPlantada(), seed);
}

TEST_F(ParcelaRepositoryTest, PlantingKeepsALockedPlotLocked) {
  Parcela locked(CellPos{1, 1, 0});
  locked.Desbloqueado = false;
  plots.SaveParcela(locked);
  // Drops the line of the setup save, so the count below is only what planting wrote: one save,
  // since the plot already exists.
  log_.clear();
  plots.PlantarSemilla(CellPos{1, 1, 0}, Semilla(1, "Default"));
  EXPECT_EQ(countInfo("Accedido a Parcenla"), 1);
  EXPECT_FALSE(plots.GetParcela(CellPos{1, 1, 0})->Desbloqueado);
}

TEST_F(ParcelaRepositoryTest, UnlockOnlySetsUnlockedAndFreeOnlySetsFree) {
  // Sets the building fields away from their defaults, so an update that rebuilt the plot or ended
  // the building would be noticed.
  Parcela building(CellPos{5, 5, 0});
  building.Desbloqueado = false;
  building.Construyendo = true;
  building.TiempoDesbloqueo = 120.0f;
  plots.SaveParcela(building);
  plots.UnlockParcela(CellPos{5, 5, 0});
  plots.SetParcelaLibre(CellPos{5, 5, 0}, false);
  // Starts from the saved plot and changes just the two fields concerned; Construyendo and the 120
  // remaining in TiempoDesbloqueo must survive the unlock.
  Parcela expected = building;
  expected.Desbloqueado = true;
  expected.Libre = false;
  EXPECT_EQ(plots.GetParcela(CellPos{5, 5, 0}), expected);
}

TEST_F(ParcelaRepositoryTest, GetAllDeleteAndDeleteAll) {
  plots.SaveParcelas(grid(5));
  EXPECT_EQ(plots.GetAllParcelas().size(), 5u);
  // This is index 0 of the grid, so four of the five plots remain.
  plots.DeleteParcela(CellPos{-6, -5, 0});
  EXPECT_EQ(plots.GetAllParcelas().size(), 4u);
  plots.DeleteAllParcelas();
  EXPECT_TRUE(plots.GetAllParcelas().empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(ParcelaRepositoryTest, SaveParcelasWritesTheWholeGridWithoutEntryLines) {
  std::vector<Parcela> all = grid(143);
  plots.SaveParcelas(all);
  // The bulk save does not write the info line that SaveParcela writes for a plot.
  EXPECT_TRUE(log_.lines().empty());
  std::vector<Parcela> back = plots.GetAllParcelas();
  ASSERT_EQ(back.size(), 143u);
  // Looks plots up by position because GetAllParcelas returns them in key order, which differs
  // from grid order.
  for (const Parcela& p : all) EXPECT_EQ(plots.GetParcela(p.GetPosicion()), p);
}

TEST_F(ParcelaRepositoryTest, SaveParcelasKeepsThePlotsBeforeAFailure) {
  std::vector<Parcela> all = grid(6);
  // With two skipped, the upserts of plots 0 and 1 succeed and the third fails.
  StoreFaults::FailNext("Parcela.upsert", 1, /*skip=*/2);
  plots.SaveParcelas(all);
  EXPECT_EQ(errors(), std::vector<std::string>{"Error al guardar parcelas: fallo provocado en el paso Parcela.upsert"});
  // The first two plots stay stored and the loop stops at the failure: plots 3 to 5 are missing
  // although only one upsert was made to fail.
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(plots.GetParcela(all[i].GetPosicion()).has_value(), i < 2) << i;
}

TEST_F(ParcelaRepositoryTest, SaveParcelasKeepsThePlotsBeforeOneThatCannotBeWritten) {
  std::vector<Parcela> all = grid(4);
  // Infinity has no JSON form, so the last plot fails while its document is built, not in a store
  // step. That is why the error line differs from the one in the test above. The three plots
  // before it are kept.
  all[3].FertilizanteTimeRemain = std::numeric_limits<float>::infinity();
  plots.SaveParcelas(all);
  // Must stop the test when it fails, because the next check indexes the first error.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(errors()[0].starts_with("Error inesperado: ")) << errors()[0];
  EXPECT_EQ(plots.GetAllParcelas().size(), 3u);
}

struct ParcelaStoreFailure {
  const char* name;  // the operation, and the step that fails when it could be another
  const char* step;
  // Receives the repository and also checks what the failed call returns, for example no value or
  // an empty list.
  void (*run)(ParcelaRepository&);
  const char* line;
};

void PrintTo(const ParcelaStoreFailure& c, std::ostream* os) { *os << c.name; }

class ParcelaStoreFailureTest : public ParcelaRepositoryTest,
                                public ::testing::WithParamInterface<ParcelaStoreFailure> {};

TEST_P(ParcelaStoreFailureTest, WritesTheOperationsLineAndKeepsTheStoredPlots) {
  plots.SaveParcelas(grid(3));
  // The list of errors is compared as a whole below, so the log must start empty.
  log_.clear();
  StoreFaults::FailNext(GetParam().step);
  GetParam().run(plots);
  EXPECT_EQ(errors(), std::vector<std::string>{std::string(GetParam().line) + "fallo provocado en el paso " +
                                               GetParam().step});
  StoreFaults::Clear();
  // Equality with a fresh grid covers the contents too, so a stored plot replaced by a default one
  // is noticed, not just a missing plot.
  std::vector<Parcela> expected = grid(3);
  std::reverse(expected.begin(), expected.end());  // in key order: "-4,-5,0" < "-5,-5,0" < "-6,-5,0"
  EXPECT_EQ(plots.GetAllParcelas(), expected);
}

// The rows aim at grid cells where a write slipping through would show: plot 0 at (-6,-5) is
// locked and fertilized, unlike the default plot the save rows pass in, and plot 1 at (-5,-5)
// holds seed 2, not 9. Operations that read before writing report the read's error line and must
// stop there.
INSTANTIATE_TEST_SUITE_P(
    Steps, ParcelaStoreFailureTest,
    ::testing::Values(
        ParcelaStoreFailure{"GetParcela_find", "Parcela.find", [](ParcelaRepository& r) { EXPECT_FALSE(r.GetParcela(CellPos{-6, -5, 0})); },
                            "Error al obtener la parcela: "},
        ParcelaStoreFailure{"SaveParcela_upsert", "Parcela.upsert", [](ParcelaRepository& r) { r.SaveParcela(Parcela(CellPos{-6, -5, 0})); },
                            "Error al guardar la parcela: "},
        ParcelaStoreFailure{"GetAllParcelas_all", "Parcela.all", [](ParcelaRepository& r) { EXPECT_TRUE(r.GetAllParcelas().empty()); },
                            "Error al obtener todas las parcelas: "},
        ParcelaStoreFailure{"DeleteParcela_delete", "Parcela.delete", [](ParcelaRepository& r) { r.DeleteParcela(CellPos{-6, -5, 0}); },
                            "Error al eliminar parcela: "},
        ParcelaStoreFailure{"DeleteAllParcelas_deleteAll", "Parcela.deleteAll", [](ParcelaRepository& r) { r.DeleteAllParcelas(); },
                            "Error al eliminar todas las parcelas: "},
        ParcelaStoreFailure{"SaveParcelas_upsert", "Parcela.upsert", [](ParcelaRepository& r) { r.SaveParcelas({Parcela(CellPos{-6, -5, 0})}); },
                            "Error al guardar parcelas: "},
        // The mended fault: after a failed read nothing replaces the stored plot.
        ParcelaStoreFailure{"GetOrCreateParcela_find", "Parcela.find",
                            [](ParcelaRepository& r) {
                              std::optional<Parcela> p = r.GetOrCreateParcela(CellPos{-6, -5, 0});
                              // ASSERT returns from this lambda only, which is enough to avoid
                              // reading an empty optional; the checks after the call still run.
                              ASSERT_TRUE(p.has_value());
                              // The caller gets a new default plot, not the stored one, and it
                              // must not be saved.
                              EXPECT_EQ(*p, Parcela(CellPos{-6, -5, 0}));
                            },
                            "Error al obtener la parcela: "},
        ParcelaStoreFailure{"PlantarSemilla_find", "Parcela.find", [](ParcelaRepository& r) { r.PlantarSemilla(CellPos{-5, -5, 0}, Semilla(9, "Default")); },
                            "Error al obtener la parcela: "},
        ParcelaStoreFailure{"UnlockParcela_find", "Parcela.find", [](ParcelaRepository& r) { r.UnlockParcela(CellPos{-6, -5, 0}); },
                            "Error al obtener la parcela: "},
        ParcelaStoreFailure{"SetParcelaLibre_find", "Parcela.find", [](ParcelaRepository& r) { r.SetParcelaLibre(CellPos{-4, -5, 0}, false); },
                            "Error al obtener la parcela: "}),
    testing_support::ByName());

TEST_F(ParcelaRepositoryTest, TheFarmCanTellAFailedReadFromAMissingPlot) {
  plots.SaveParcela(Parcela(CellPos{0, 0, 0}));
  // The failure is used up by one read, so the same cell is found on the next attempt. GetParcela
  // gives an empty optional both for a failed read and for a missing plot; TryGetParcela keeps the
  // two apart.
  StoreFaults::FailNext("Parcela.find");
  ReadResult<Parcela> failed = plots.TryGetParcela(CellPos{0, 0, 0});
  EXPECT_TRUE(failed.failed());
  EXPECT_TRUE(plots.TryGetParcela(CellPos{0, 0, 0}).found());
  EXPECT_TRUE(plots.TryGetParcela(CellPos{9, 9, 0}).absent());
}

TEST_F(ParcelaRepositoryTest, GetOrCreateSavesANewPlotOnlyWhenNoneIsStored) {
  EXPECT_EQ(plots.GetOrCreateParcela(CellPos{7, 1, 0}), Parcela(CellPos{7, 1, 0}));
  // One line means the new plot was saved once, and the lookup below confirms that it was stored,
  // not just returned.
  EXPECT_EQ(countInfo("Accedido a Parcenla"), 1);
  EXPECT_TRUE(plots.TryGetParcela(CellPos{7, 1, 0}).found());
  log_.clear();
  plots.GetOrCreateParcela(CellPos{7, 1, 0});
  // The second call finds the plot, so it saves nothing and logs nothing.
  EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
}  // namespace store_test
