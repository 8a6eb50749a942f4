// The mission records: lists by state, unlocking by level, progress and claims through the store.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/MisionRepository.h"
#include "store/StoreFaults.h"
#include "support/CaseNames.h"

namespace store_test {
namespace {

using store::StoreFaults;

class MisionRepositoryTest : public OpenStoreTest {
 protected:
  MisionRepository& missions = MisionRepository::Instance();

  // Keeps the order of the list, so comparing the result checks the sorting as well as which
  // missions are in it.
  static std::vector<int> ids(const std::vector<Mision>& list) {
    std::vector<int> out;
    for (const Mision& m : list) out.push_back(m.Id);
    return out;
  }
  // Writes the state text directly instead of reaching it through progress or unlocking, so a test
  // can store spellings and states the repository would not produce itself. The mission needs
  // level 1.
  void saveWithState(int id, const char* estado) {
    Mision m(id, "m" + std::to_string(id), 1, 5, 10);
    m.Estado = estado;
    missions.SaveMision(m);
  }
};

TEST_F(MisionRepositoryTest, EveryKindOfMissionReadsBackEqual) {
  // The argument types pick the kind of mission: a vector gives tiers, a trailing float a time
  // limit, a trailing bool a special mission. Dropping the f or changing true to a number could
  // select another constructor.
  Mision tiered(1, "Cosecha cultivos", 1, std::vector<int>{1, 3, 5, 10, 30, 50}, 20);
  Mision timed(2, "Planta rápido", 2, 4, 50, 90.5f);
  Mision special(8, "Desbloquea la mina", 3, 1, 1, true);
  Mision plain(4, "Compra 5 parcelas", 1, 5, std::nullopt);
  // Saved in the order 1, 2, 8, 4, while the full list below must come back as 1, 2, 4, 8: the
  // order is by id, not by time of saving.
  for (const Mision& m : {tiered, timed, special, plain}) missions.SaveMision(m);
  EXPECT_EQ(missions.GetMision(1), tiered);
  EXPECT_EQ(missions.GetMision(2), timed);
  EXPECT_EQ(missions.GetMision(8), special);
  EXPECT_EQ(missions.GetMision(4), plain);
  EXPECT_EQ(ids(missions.GetAllMisiones()), (std::vector<int>{1, 2, 4, 8}));
  // Successful saves and reads of missions write no log line.
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(MisionRepositoryTest, AbsentValuesAreStoredAsNull) {
  missions.SaveMision(Mision(4, "Compra 5 parcelas", 1, 5, std::nullopt));
  // The repository's store is closed before the file is opened directly, so the raw read sees what
  // was really left on disk.
  closeStore();
  RawStore raw(storeFile());
  // The key is the id as text. The whole document is compared, so a renamed, reordered or omitted
  // member fails here; absent values must appear as null, while progress without a value yet is a
  // plain 0.
  EXPECT_EQ(raw.Doc("Mision", "4"),
            R"({"Id":4,"Titulo":"Compra 5 parcelas","NivelRequerido":1,"RecompensaMonedas":null,)"
            R"("ProgresoRequerido":5,"ProgresoAcumulado":0,"LimiteTiempo":null,"Estado":"Bloqueada",)"
            R"("IDDesbloqueo":null,"Escalado":null,"NivelEscaladoActual":null,"Escalable":false,"Especial":false})");
}

TEST_F(MisionRepositoryTest, StateListsIgnoreLetterCase) {
  // Mission 3 is saved before mission 1 and spelled differently, yet both belong to the same list
  // and come back by id. Mission 4 is "Fallida" and must appear in none of the three lists.
  saveWithState(3, "En Progreso");
  saveWithState(1, "en progreso");
  saveWithState(2, "Completada");
  saveWithState(5, "Bloqueada");
  saveWithState(4, "Fallida");
  saveWithState(6, "COMPLETADA");
  EXPECT_EQ(ids(missions.GetMisionesEnProgreso()), (std::vector<int>{1, 3}));
  EXPECT_EQ(ids(missions.GetMisionesCompletadas()), (std::vector<int>{2, 6}));
  EXPECT_EQ(ids(missions.GetMisionesBloqueadas()), (std::vector<int>{5}));
}

TEST_F(MisionRepositoryTest, AStateTextIsAValueNeverSql) {
  // The quotes are part of the state text. They must come back unchanged and must not alter which
  // missions a list selects, so only mission 2 counts as in progress.
  saveWithState(1, "x' OR '1'='1");
  saveWithState(2, "En Progreso");
  EXPECT_EQ(ids(missions.GetMisionesEnProgreso()), (std::vector<int>{2}));
  EXPECT_EQ(missions.GetMision(1)->Estado, "x' OR '1'='1");
}

TEST_F(MisionRepositoryTest, UnlockingByLevelSavesEveryLockedMission) {
  missions.SaveMision(Mision(1, "a", 1, 5, 10));
  missions.SaveMision(Mision(2, "b", 5, 5, 10));
  // This mission needs only level 1, so at level 3 nothing but the letter case keeps it locked:
  // unlocking compares the state exactly, while the lists ignore case.
  saveWithState(3, "bloqueada");  // not exactly "Bloqueada": left alone
  closeStore();
  {
    // An older record without "Especial": the pass rewrites it, so it is seen to be saved.
    RawStore raw(storeFile());
    // The block ends the direct access to the file before the repository uses it again. The
    // shortened record must still be readable, with its missing members taking their defaults.
    raw.Put("Mision", "2", R"({"Id":2,"Titulo":"b","NivelRequerido":5,"ProgresoRequerido":5,"Estado":"Bloqueada"})");
  }
  // At level 3, mission 1 (level 1) opens and mission 2 (level 5) stays locked. No call reopens
  // the store here, so the repository has to do it on demand.
  missions.ActualizarBloqueos(3);
  EXPECT_EQ(missions.GetMision(1)->Estado, "En Progreso");
  EXPECT_EQ(missions.GetMision(2)->Estado, "Bloqueada");
  EXPECT_EQ(missions.GetMision(3)->Estado, "bloqueada");
  EXPECT_TRUE(errors().empty());
  closeStore();
  RawStore raw(storeFile());
  // Mission 2 did not change state, so the added "Especial" member is the only sign that the pass
  // saved it too.
  EXPECT_NE(raw.Doc("Mision", "2")->find("\"Especial\":false"), std::string::npos);
}

TEST_F(MisionRepositoryTest, ProgressCountsInEveryStateAndClaimsGoThroughTheTiers) {
  // Traced: the first tier asks for 1, so adding 1 and claiming moves to the second tier, with 3
  // required, progress back to 0 and the tier index at 1. The state stays "Bloqueada". Adding 3
  // and claiming again finishes the last tier and sets "Completada".
  missions.SaveMision(Mision(1, "Cosecha", 1, std::vector<int>{1, 3}, 20));
  missions.IncrementarProgresoMision(1, 1);  // still locked: counts anyway
  missions.CompletarProgresoMision(1);
  Mision m = *missions.GetMision(1);
  EXPECT_EQ(m.ProgresoRequerido, 3);
  EXPECT_EQ(m.ProgresoAcumulado, 0);
  EXPECT_EQ(m.NivelEscaladoActual, 1);
  EXPECT_EQ(m.Estado, "Bloqueada");
  missions.IncrementarProgresoMision(1, 3);
  missions.CompletarProgresoMision(1);
  EXPECT_EQ(missions.GetMision(1)->Estado, "Completada");
  missions.IncrementarProgresoMision(1, 2);
  // The last claim does not reset progress: the 3 already there plus 2 more gives 5, and a
  // completed mission goes on counting.
  EXPECT_EQ(missions.GetMision(1)->ProgresoAcumulado, 5);
}

TEST_F(MisionRepositoryTest, TimeRunsOutThroughTheStore) {
  missions.SaveMision(Mision(9, "Rápido", 1, 3, 10, 1.5f));
  missions.ActualizarTiempoMision(9, 1.0f);
  // 1.5 minus 1.0 leaves 0.5. These values are exact in binary, so equality is reliable and the
  // next step lands on exactly zero, which already counts as run out.
  EXPECT_EQ(missions.GetMision(9)->LimiteTiempo, 0.5f);
  missions.ActualizarTiempoMision(9, 0.5f);
  EXPECT_EQ(missions.GetMision(9)->Estado, "Fallida");
}

TEST_F(MisionRepositoryTest, UpdatesOfAnUnknownMissionDoNothingQuietly) {
  missions.IncrementarProgresoMision(42, 1);
  missions.CompletarProgresoMision(42);
  missions.ActualizarTiempoMision(42, 1.0f);
  EXPECT_TRUE(log_.lines().empty());
  // An update must not create a record for an id that is not stored.
  EXPECT_TRUE(missions.GetAllMisiones().empty());
}

struct MisionStoreFailure {
  const char* name;  // the operation, and the step that fails when it could be another
  // Used twice: it names the step to fail and is the end of the expected log line.
  const char* step;
  // A plain function pointer, so the rows' lambdas cannot capture anything; they get the
  // repository as an argument.
  void (*run)(MisionRepository&);
  const char* line;
};

void PrintTo(const MisionStoreFailure& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, and so does TestWithParam; WithParamInterface
// adds the parameter without a second Test base.
class MisionStoreFailureTest : public MisionRepositoryTest,
                               public ::testing::WithParamInterface<MisionStoreFailure> {};

TEST_P(MisionStoreFailureTest, WritesTheOperationsLineAndKeepsTheMissions) {
  missions.SaveMision(Mision(1, "a", 1, 5, 10));
  log_.clear();
  // Armed only after the setup save, which would otherwise use up the failure in the
  // "Mision.upsert" rows.
  StoreFaults::FailNext(GetParam().step);
  GetParam().run(missions);
  // Comparing the whole list demands exactly one error line, so an operation that goes on after
  // the failure and reports again does not pass.
  EXPECT_EQ(errors(), std::vector<std::string>{std::string(GetParam().line) + "fallo provocado en el paso " +
                                               GetParam().step});
  // Removes any failure still waiting, so that it cannot hit the read that checks the stored
  // mission.
  StoreFaults::Clear();
  EXPECT_EQ(missions.GetMision(1), Mision(1, "a", 1, 5, 10));
}

// The calls are chosen so that a change slipping through would show: the save uses other values,
// and level 10 would unlock mission 1. IncrementarProgresoMision reads and then writes, hence its
// two rows; it reports the line of the inner read or save, not one of its own. The three state
// lists share one step but have separate lines.
INSTANTIATE_TEST_SUITE_P(
    Steps, MisionStoreFailureTest,
    ::testing::Values(
        MisionStoreFailure{"GetMision_find", "Mision.find", [](MisionRepository& r) { EXPECT_FALSE(r.GetMision(1)); }, "Error al obtener la misión: "},
        MisionStoreFailure{"SaveMision_upsert", "Mision.upsert", [](MisionRepository& r) { r.SaveMision(Mision(1, "z", 1, 1, 1)); }, "Error al guardar la misión: "},
        MisionStoreFailure{"GetAllMisiones_all", "Mision.all", [](MisionRepository& r) { EXPECT_TRUE(r.GetAllMisiones().empty()); }, "Error al obtener todas las misiones: "},
        MisionStoreFailure{"GetMisionesCompletadas_where", "Mision.where", [](MisionRepository& r) { EXPECT_TRUE(r.GetMisionesCompletadas().empty()); }, "Error al obtener misiones completadas: "},
        MisionStoreFailure{"GetMisionesEnProgreso_where", "Mision.where", [](MisionRepository& r) { EXPECT_TRUE(r.GetMisionesEnProgreso().empty()); }, "Error al obtener misiones en progreso: "},
        MisionStoreFailure{"GetMisionesBloqueadas_where", "Mision.where", [](MisionRepository& r) { EXPECT_TRUE(r.GetMisionesBloqueadas().empty()); }, "Error al obtener misiones bloqueadas: "},
        MisionStoreFailure{"ActualizarBloqueos_all", "Mision.all", [](MisionRepository& r) { r.ActualizarBloqueos(10); }, "Error al actualizar los bloqueos de misiones: "},
        MisionStoreFailure{"DeleteMision_delete", "Mision.delete", [](MisionRepository& r) { r.DeleteMision(1); }, "Error al eliminar la misión: "},
        MisionStoreFailure{"DeleteAllMisiones_deleteAll", "Mision.deleteAll", [](MisionRepository& r) { r.DeleteAllMisiones(); }, "Error al eliminar todas las misiones: "},
        MisionStoreFailure{"IncrementarProgresoMision_find", "Mision.find", [](MisionRepository& r) { r.IncrementarProgresoMision(1, 5); }, "Error al obtener la misión: "},
        MisionStoreFailure{"IncrementarProgresoMision_upsert", "Mision.upsert", [](MisionRepository& r) { r.IncrementarProgresoMision(1, 5); }, "Error al guardar la misión: "}),
    testing_support::ByName());

TEST_F(MisionRepositoryTest, DeleteAndDeleteAll) {
  saveWithState(1, "Bloqueada");
  saveWithState(2, "Bloqueada");
  missions.DeleteMision(1);
  // Deleting by id must leave the other mission alone.
  EXPECT_EQ(ids(missions.GetAllMisiones()), std::vector<int>{2});
  missions.DeleteAllMisiones();
  EXPECT_TRUE(missions.GetAllMisiones().empty());
}

}  // namespace
}  // namespace store_test
