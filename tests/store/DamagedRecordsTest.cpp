// The start-up scan for damaged records, at the store's level: Find names every document that no
// longer reads as its record (and changes nothing), Repair keeps a copy of the file and makes
// only those records anew, and every failure on the way leaves the save as it was and says why.
// The farm scene's side of it (the notice, playing on) is tested in layout_tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "store/AnimalRepository.h"
#include "store/DamagedRecords.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/PrimerosPasosRepository.h"
#include "store/StoreFaults.h"
#include "support/CaseNames.h"

namespace store_test {
namespace {

namespace fs = std::filesystem;
using store::DamagedRecords;
using Records = std::vector<DamagedRecords::Record>;
using Texts = std::vector<std::string>;

// The records as "collection key", so that a failure shows them.
Texts named(const Records& records) {
  Texts out;
  for (const DamagedRecords::Record& r : records) out.push_back(r.collection + " " + r.key);
  return out;
}

constexpr host::Date kToday{2026, 5, 4};
constexpr const char* kCopyName = "GameData-registros-dañados-2026-05-04.db";
constexpr const char* kBrokenPlot = R"({"PosicionSerializada":"-1,-2,0","Desbloqueado":tru)";

// A save with one sound record of every collection: the player, two plots, an animal, a
// mission and the guide. Each case damages some of them through RawStore.
class DamagedRecordsInStore : public OpenStoreTest {
 protected:
  void SetUp() override {
    OpenStoreTest::SetUp();
    ASSERT_TRUE(PlayerEntityRepository::Instance().GetOrCreatePlayer());
    ParcelaRepository::Instance().SaveParcelas({Parcela(CellPos{-1, -2, 0}), Parcela(CellPos{3, 4, 0})});
    AnimalRepository::Instance().SaveAnimal(Animal(CellPos{10, 10, 0}, 1));
    Mision m;
    m.Id = 1;
    m.Titulo = "Primera cosecha";
    m.Estado = Mision::EstadoEnProgreso;
    m.ProgresoRequerido = 5;
    MisionRepository::Instance().SaveMision(m);
    PrimerosPasos guide;
    guide.paso = PrimerosPasos::Paso::Semilla;
    ASSERT_TRUE(PrimerosPasosRepository::Instance().SavePrimerosPasos(guide));
    closeStore();
    log_.clear();
  }
  // Writes `doc` as it is under `key` (closing the game's connection first).
  void put(const std::string& table, const std::string& key, const std::string& doc) {
    closeStore();
    RawStore(storeFile()).Put(table, key, doc);
  }
  std::optional<std::string> doc(const std::string& table, const std::string& key) {
    closeStore();
    return RawStore(storeFile()).Doc(table, key);
  }
  // The files beside the save that are copies of a damaged one.
  std::vector<std::string> copies() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder()))
      if (entry.path().filename().string().find("dañados") != std::string::npos)
        names.push_back(entry.path().filename().string());
    return names;
  }
  Texts warnings() const { return log_.texts(host::LogLevel::Warning); }
};

TEST_F(DamagedRecordsInStore, ASoundSaveHasNoneAndRepairMakesNoCopy) {
  const DamagedRecords found = DamagedRecords::Find();
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(found.problem.empty());
  EXPECT_TRUE(errors().empty());
  const DamagedRecords repaired = DamagedRecords::Repair(kToday);
  EXPECT_TRUE(repaired.empty());
  EXPECT_TRUE(repaired.copy.empty());
  EXPECT_TRUE(copies().empty());
  EXPECT_TRUE(warnings().empty());
  EXPECT_EQ(repaired.PlayerMessage(), "");
}

// --- what counts as damaged ------------------------------------------------------------------

// The error lines a damaged record leaves while it is found.
enum class Line {
  Repository,  ///< the one of the repository whose read failed
  None,        ///< none: the scan passes over the row without reading it
  BadKey,      ///< the scan's own, for a key that names no cell
};

struct Damage {
  const char* name;
  const char* table;
  const char* key;
  const char* doc;
  Line line;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedRecordsDocument : public DamagedRecordsInStore, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecordsDocument, IsFoundByItsCollectionAndKeyAndFindChangesNothing) {
  const Damage& d = GetParam();
  put(d.table, d.key, d.doc);
  const DamagedRecords found = DamagedRecords::Find();
  EXPECT_EQ(named(found.records), Texts{std::string(d.table) + " " + d.key});
  EXPECT_TRUE(found.problem.empty()) << found.problem;
  switch (d.line) {
    case Line::Repository: EXPECT_EQ(errors().size(), 1u); break;
    case Line::None: EXPECT_EQ(errors(), Texts{}); break;
    case Line::BadKey:
      EXPECT_EQ(errors(), Texts{std::string("Registro con clave dañada en ") + d.table + ": " + d.key +
                                " (la clave de celda \"" + d.key + "\" no tiene tres enteros)"});
      break;
  }
  EXPECT_EQ(doc(d.table, d.key), d.doc);
  EXPECT_TRUE(copies().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryCollection, DamagedRecordsDocument,
    ::testing::Values(Damage{"player", "Player", "1", R"({"Id":1,"Agua":200,"Monedas":49)", Line::Repository},
                      Damage{"plot", "Parcela", "-1,-2,0", kBrokenPlot, Line::Repository},
                      Damage{"animal", "Animal", "10,10,0", R"({"Posicion":"10,10,0","Tipo":)", Line::Repository},
                      Damage{"mission", "Mision", "1", R"({"Id":1,"Titulo":"Primera cosecha)", Line::Repository},
                      Damage{"guide_without_a_step", "PrimerosPasos", "1", R"({"Id":1,"Paso":0})", Line::Repository},
                      // The game reads the guide under its one key only; a row under another is never read.
                      Damage{"guide_under_another_key", "PrimerosPasos", "2", R"({"Id":2,"Paso":3})", Line::None},
                      // A key the game would never ask for, though it names a cell.
                      Damage{"plot_key_not_as_written", "Parcela", "+3,4,0", R"({"PosicionSerializada":"+3,4,0"})",
                             Line::None},
                      Damage{"animal_key_not_a_cell", "Animal", "diez,10,0", "{}", Line::BadKey}),
    testing_support::ByName());

// --- the repair ------------------------------------------------------------------------------

TEST_F(DamagedRecordsInStore, RepairKeepsACopyAndMakesOnlyTheDamagedRecordsAnew) {
  const std::optional<std::string> animal = doc("Animal", "10,10,0");
  const std::optional<std::string> mission = doc("Mision", "1");
  const std::optional<std::string> goodPlot = doc("Parcela", "3,4,0");
  const std::string brokenPlayer = R"({"Id":1,"Agua":200,"Monedas":49)";
  put("Player", "1", brokenPlayer);
  put("Parcela", "-1,-2,0", kBrokenPlot);
  put("PrimerosPasos", "1", R"({"Id":1,"Paso":"Regar"})");

  const DamagedRecords repaired = DamagedRecords::Repair(kToday);
  EXPECT_EQ(named(repaired.records), (Texts{"Player 1", "Parcela -1,-2,0", "PrimerosPasos 1"}));
  EXPECT_TRUE(repaired.problem.empty()) << repaired.problem;
  EXPECT_EQ(repaired.copy, folder() / kCopyName);
  EXPECT_EQ(warnings(),
            Texts{"Registros dañados rehechos: 3; copia del archivo en: " + (folder() / kCopyName).string()});
  EXPECT_EQ(repaired.PlayerMessage(),
            "Parte de tu partida estaba dañada y empieza de nuevo: tus monedas, agua, nivel y experiencia, 1 "
            "parcela y la guía de primeros pasos, que ya no se mostrará. Todo lo demás sigue como estaba. Se "
            "guardó una copia del archivo en: " +
                (folder() / kCopyName).string());

  // The damaged records are gone (the game makes them anew), the guide is finished, and
  // everything else is as it was.
  EXPECT_EQ(doc("Player", "1"), std::nullopt);
  EXPECT_EQ(doc("Parcela", "-1,-2,0"), std::nullopt);
  EXPECT_EQ(doc("PrimerosPasos", "1"), PrimerosPasosRepository::DocumentoTerminado());
  EXPECT_EQ(doc("Parcela", "3,4,0"), goodPlot);
  EXPECT_EQ(doc("Animal", "10,10,0"), animal);
  EXPECT_EQ(doc("Mision", "1"), mission);
  // The copy holds the file as it was, damage included.
  {
    RawStore copy(folder() / kCopyName);
    EXPECT_EQ(copy.Doc("Player", "1"), brokenPlayer);
    EXPECT_EQ(copy.Doc("Parcela", "-1,-2,0"), kBrokenPlot);
    EXPECT_EQ(copy.Doc("Parcela", "3,4,0"), goodPlot);
  }
  // Nothing is left to repair: the finished guide reads as a guide.
  log_.clear();
  EXPECT_TRUE(DamagedRecords::Find().empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(DamagedRecordsInStore, ACopyOfTheSameDayIsNeverOverwritten) {
  writeFile(folder() / kCopyName, "primera");
  writeFile(folder() / "GameData-registros-dañados-2026-05-04-2.db", "segunda");
  put("Parcela", "-1,-2,0", kBrokenPlot);
  const DamagedRecords repaired = DamagedRecords::Repair(kToday);
  EXPECT_EQ(repaired.copy, folder() / "GameData-registros-dañados-2026-05-04-3.db");
  EXPECT_TRUE(fs::exists(repaired.copy));
  EXPECT_EQ(readFile(folder() / kCopyName), "primera");
  EXPECT_EQ(readFile(folder() / "GameData-registros-dañados-2026-05-04-2.db"), "segunda");
}

// --- failures --------------------------------------------------------------------------------

TEST_F(DamagedRecordsInStore, AScanThatCannotReadTheKeysSaysSoAndRepairsNothing) {
  put("Parcela", "-1,-2,0", kBrokenPlot);
  store::StoreFaults::FailNext("Parcela.keys", 2);  // Find, then Repair's own Find
  const DamagedRecords found = DamagedRecords::Find();
  EXPECT_FALSE(found.problem.empty());
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0], "No se pudieron revisar los registros de la partida: " + found.problem);

  const DamagedRecords repaired = DamagedRecords::Repair(kToday);
  EXPECT_FALSE(repaired.problem.empty());
  EXPECT_TRUE(repaired.copy.empty());
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(doc("Parcela", "-1,-2,0"), kBrokenPlot);
}

struct RepairFault {
  const char* name;
  const char* step;          ///< the store step that fails
  const char* problemStart;  ///< how the reason given begins ("" for the store's own message)
  bool copyKept;             ///< the copy was made before the failure
};

void PrintTo(const RepairFault& f, std::ostream* os) { *os << f.name; }

class DamagedRecordsRepairFailure : public DamagedRecordsInStore, public ::testing::WithParamInterface<RepairFault> {};

TEST_P(DamagedRecordsRepairFailure, LeavesTheRecordsAsTheyWereAndTellsWhy) {
  const RepairFault& f = GetParam();
  put("Parcela", "-1,-2,0", kBrokenPlot);
  store::StoreFaults::FailNext(f.step);
  const DamagedRecords repaired = DamagedRecords::Repair(kToday);
  EXPECT_EQ(named(repaired.records), Texts{"Parcela -1,-2,0"});
  ASSERT_FALSE(repaired.problem.empty());
  EXPECT_EQ(repaired.problem.rfind(f.problemStart, 0), 0u) << repaired.problem;
  EXPECT_TRUE(log_.has(host::LogLevel::Error, "Registros dañados sin arreglar: " + repaired.problem));
  EXPECT_TRUE(warnings().empty()) << "no line says it was repaired";
  EXPECT_EQ(repaired.copy.empty(), !f.copyKept);
  EXPECT_EQ(copies().size(), f.copyKept ? 1u : 0u);
  EXPECT_EQ(repaired.PlayerMessage(),
            "Parte de tu partida está dañada (1 parcela) y no se pudo arreglar: " + repaired.problem +
                ". Esa parte empieza de nuevo mientras juegas, pero no se guardará encima.");
  EXPECT_EQ(doc("Parcela", "-1,-2,0"), kBrokenPlot);
  EXPECT_TRUE(doc("Parcela", "3,4,0"));
}

INSTANTIATE_TEST_SUITE_P(Steps, DamagedRecordsRepairFailure,
                         ::testing::Values(RepairFault{"copy", "copy",
                                                       "no se pudo guardar una copia del archivo: ", false},
                                           RepairFault{"delete", "Parcela.delete", "", true}),
                         testing_support::ByName());

// --- what the player is told -----------------------------------------------------------------

struct Told {
  const char* name;
  Records records;
  const char* problem;
  const char* message;  ///< with the copy at "copia.db"
};

void PrintTo(const Told& t, std::ostream* os) { *os << t.name; }

class DamagedRecordsMessage : public ::testing::TestWithParam<Told> {};

TEST_P(DamagedRecordsMessage, NamesWhatWasLost) {
  DamagedRecords d;
  d.records = GetParam().records;
  d.problem = GetParam().problem;
  d.copy = "copia.db";
  EXPECT_EQ(d.PlayerMessage(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DamagedRecordsMessage,
    ::testing::Values(
        Told{"nothing", {}, "", ""},
        Told{"one_plot",
             {{"Parcela", "1,1,0"}},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: 1 parcela. Todo lo demás sigue como estaba. Se "
             "guardó una copia del archivo en: copia.db"},
        Told{"plots_and_an_animal",
             {{"Parcela", "1,1,0"}, {"Animal", "9,9,0"}, {"Parcela", "2,1,0"}},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: 2 parcelas y 1 animal. Todo lo demás sigue como "
             "estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"every_kind",
             {{"Mision", "2"},
              {"PrimerosPasos", "1"},
              {"Animal", "9,9,0"},
              {"Player", "1"},
              {"Mision", "3"},
              {"Animal", "8,9,0"},
              {"Parcela", "1,1,0"}},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: tus monedas, agua, nivel y experiencia, 1 "
             "parcela, 2 animales, 2 misiones y la guía de primeros pasos, que ya no se mostrará. Todo lo demás "
             "sigue como estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"not_repaired",
             {{"Mision", "2"}},
             "disco lleno",
             "Parte de tu partida está dañada (1 misión) y no se pudo arreglar: disco lleno. Esa parte empieza de "
             "nuevo mientras juegas, pero no se guardará encima."}),
    testing_support::ByName());

}  // namespace
}  // namespace store_test
