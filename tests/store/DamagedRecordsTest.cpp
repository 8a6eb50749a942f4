// The start-up scan for damaged records, at the store's level: Find names every document that
// breaks the record rule (and changes nothing), Repair keeps a copy of the file and mends only
// those records (each faulty member set back, the rest kept; a record with nothing playable to
// put back made anew), and every failure on the way leaves the save as it was and says why. The
// rule member by member is tested in RecordRulesTest; the farm scene's side of it (the notice,
// playing on) in layout_tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "store/AnimalRepository.h"
#include "store/DamagedRecords.h"
#include "store/DocumentFields.h"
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

// The same limits go to every Find and Repair in these tests, so the scan and the repair judge a
// record by the same ranges. The expected lines that quote a range, such as "fuera de 0 a 2" for
// FertilizanteId, hold for these limits and change with them.
const store::RecordLimits kLimits = farmSizedLimits();

// The records as "collection key", so that a failure shows them.
Texts named(const Records& records) {
  Texts out;
  // The order of the records is kept, and the tests compare whole lists. An expected list
  // therefore also fixes the order in which the scan reports: Player, then Parcela, then Mision or
  // PrimerosPasos.
  for (const DamagedRecords::Record& r : records) out.push_back(r.collection + " " + r.key);
  return out;
}

// Repair takes the day as an argument and puts it in the copy's name, so a fixed date makes that
// name predictable. It must agree with kCopyName below, where month and day are padded to two
// digits: 5 and 4 give 05-04.
constexpr host::Date kToday{2026, 5, 4};
constexpr const char* kCopyName = "GameData-registros-dañados-2026-05-04.db";
// The text stops inside the literal true. Counting from zero, the value starts at position 48,
// which is the position the scan gives for this document in the cases below.
constexpr const char* kBrokenPlot = R"({"PosicionSerializada":"-1,-2,0","Desbloqueado":tru)";

// A save with one sound record of every collection: the player, two plots, an animal, a
// mission and the guide. Each case damages some of them through RawStore.
class DamagedRecordsInStore : public OpenStoreTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the repositories below write into the store it
    // prepares.
    OpenStoreTest::SetUp();
    ASSERT_TRUE(PlayerEntityRepository::Instance().GetOrCreatePlayer());
    // There are two plots so that a case can damage one and use the other to show that its
    // neighbour was left alone.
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
    // A fatal failure here also keeps the test body from running, so no case goes on with a save
    // that lacks one of its records.
    ASSERT_TRUE(PrimerosPasosRepository::Instance().SavePrimerosPasos(guide));
    // While the game holds the store, its file is locked for everyone else, so it must be closed
    // before RawStore can work on it. The log is cleared after that, so that a test counts only
    // the lines of its own steps.
    closeStore();
    log_.clear();
  }
  // Writes `doc` as it is under `key` (closing the game's connection first).
  void put(const std::string& table, const std::string& key, const std::string& doc) {
    // Closing also means that the next Find or Repair has to open the file again, and so meets the
    // text written here.
    closeStore();
    RawStore(storeFile()).Put(table, key, doc);
  }
  std::optional<std::string> doc(const std::string& table, const std::string& key) {
    // Reading closes the game's connection too, so this may be called between any two steps of a
    // test. A record that has no row comes back as nullopt, which is how the tests recognise a
    // deleted one.
    closeStore();
    return RawStore(storeFile()).Doc(table, key);
  }
  // The files beside the save that are copies of a damaged one.
  std::vector<std::string> copies() const {
    // The match is on a part of the name, so copies with a number after the date count as well.
    // Directory order is unspecified, so callers should look only at how many names there are or
    // sort them first.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder()))
      if (entry.path().filename().string().find("dañados") != std::string::npos)
        names.push_back(entry.path().filename().string());
    return names;
  }
  // Repair reports finished work as warnings and its failures as errors. An empty list here
  // therefore means that no record was announced as remade.
  Texts warnings() const { return log_.texts(host::LogLevel::Warning); }
  // The stored document of a sound record with one member's value (a number, true, false or
  // null) replaced by `value`.
  std::string withValue(const std::string& table, const std::string& key, const std::string& member,
                        const std::string& value) {
    // A missing record becomes an empty text, which cannot contain the member and so ends in the
    // failure branch below instead of throwing.
    std::string d = doc(table, key).value_or("");
    const std::string name = "\"" + member + "\":";
    const std::size_t at = d.find(name);
    if (at == std::string::npos) {
      // ADD_FAILURE marks the test as failed but does not stop it, so the document is returned
      // unchanged and the caller still has a text to work with.
      ADD_FAILURE() << table << " " << key << " has no " << member << ": " << d;
      return d;
    }
    const std::size_t from = at + name.size();
    // The old value runs from just after the colon to the next comma or closing brace. With
    // "Monedas":500, and the value -5, three characters are replaced and the comma stays. A text
    // value such as "10,10,0" would be cut at its own first comma, which is why only numbers,
    // true, false and null are accepted.
    return d.replace(from, d.find_first_of(",}", from) - from, value);
  }
};

// One member of a document as stored.
std::string member(const std::optional<std::string>& doc, const char* collection, const char* name) {
  if (!doc) return "(no record)";
  // The value comes back as it is written in the document, so a number reads 77 while a text keeps
  // its quotes. The two placeholder texts make a failed comparison show whether the record or only
  // the member was absent. The string is built before the temporary reader ends with the
  // statement.
  return std::string(store::DocumentReader(*doc, collection).RawValue(name).value_or("(missing)"));
}

// This is the control for the other cases: if the records made in SetUp did not pass the scan, a
// find elsewhere would prove nothing about the damage put in.
TEST_F(DamagedRecordsInStore, ASoundSaveHasNoneAndRepairMakesNoCopy) {
  const DamagedRecords found = DamagedRecords::Find(kLimits);
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(found.problem.empty());
  EXPECT_TRUE(errors().empty());
  // Repair scans for itself and does not take the result of an earlier Find. With no damaged
  // record it ends without making a copy or writing a warning.
  const DamagedRecords repaired = DamagedRecords::Repair(kToday, kLimits);
  EXPECT_TRUE(repaired.empty());
  EXPECT_TRUE(repaired.copy.empty());
  EXPECT_TRUE(copies().empty());
  EXPECT_TRUE(warnings().empty());
  // With no damaged record the message is empty, even though a message about a repair would
  // otherwise name the copy.
  EXPECT_EQ(repaired.PlayerMessage(), "");
}

// --- what counts as damaged ------------------------------------------------------------------

struct Damage {
  const char* name;
  const char* table;
  const char* key;
  const char* doc;  ///< the whole document, or (when `member` is set) none
  // A case fills either `doc` or the pair `member` and `value`. The test looks at `member` to
  // choose, so a whole-document case must leave it null, and a member case must name one that the
  // sound record already has.
  const char* member = nullptr;
  const char* value = nullptr;  ///< the member's value put into the record's sound document
  // Only the part after the collection and key is given here; the test puts "Player 1: " or the
  // like in front of it.
  const char* line = "";        ///< what the scan says of the record (Lines)
};

// Without this, GoogleTest would print the bytes of the struct, which are mostly pointers and tell
// a reader nothing about the case.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedRecordsDocument : public DamagedRecordsInStore, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecordsDocument, IsFoundByItsCollectionAndKeyAndFindChangesNothing) {
  const Damage& d = GetParam();
  // The sound record is read before put replaces it, so a member case differs from a valid
  // document in that one value, and nothing else can be the reason for the find.
  const std::string damaged = d.member ? withValue(d.table, d.key, d.member, d.value) : std::string(d.doc);
  put(d.table, d.key, damaged);
  log_.clear();
  const DamagedRecords found = DamagedRecords::Find(kLimits);
  // The whole list is compared, so the case also fails if the damage makes the scan report one of
  // the sound records.
  EXPECT_EQ(named(found.records), Texts{std::string(d.table) + " " + d.key});
  EXPECT_TRUE(found.problem.empty()) << found.problem;
  EXPECT_EQ(found.Lines(), Texts{std::string(d.table) + " " + d.key + ": " + d.line});
  // One line per damaged record, whatever the damage: no repository read it.
  EXPECT_EQ(errors(), Texts{std::string("Registro dañado en ") + d.table + ": " + d.key});
  // The text is compared exactly, so even a rewrite with the same meaning would count as a change
  // made by Find.
  EXPECT_EQ(doc(d.table, d.key), damaged);
  EXPECT_TRUE(copies().empty());
}

// The expected lines take two forms. A document that cannot be read, or a key the game would not
// use, gives "se hace de nuevo" with the reason; a readable record names the faulty member and its
// range. Positions count from zero: the player's text has 31 characters and 49 still reads as a
// number, so the missing comma or brace is reported at 31, the end of the text.
INSTANTIATE_TEST_SUITE_P(
    EveryCollection, DamagedRecordsDocument,
    ::testing::Values(Damage{"player", "Player", "1", R"({"Id":1,"Agua":200,"Monedas":49)", nullptr, nullptr,
                             "se hace de nuevo (documento dañado en Player (posición 31): se esperaba ',' o '}')"},
                      Damage{"plot", "Parcela", "-1,-2,0", kBrokenPlot, nullptr, nullptr,
                             "se hace de nuevo (documento dañado en Parcela (posición 48): se esperaba true o false)"},
                      Damage{"animal", "Animal", "10,10,0", R"({"Posicion":"10,10,0","Tipo":)", nullptr, nullptr,
                             "se hace de nuevo (documento dañado en Animal (posición 29): se esperaba un número)"},
                      Damage{"mission", "Mision", "1", R"({"Id":1,"Titulo":"Primera cosecha)", nullptr, nullptr,
                             "se hace de nuevo (documento dañado en Mision (posición 33): texto sin cerrar)"},
                      Damage{"guide_without_a_step", "PrimerosPasos", "1", R"({"Id":1,"Paso":0})", nullptr, nullptr,
                             "Paso (fuera de 1 a 10)"},
                      // The game reads the guide under its one key only; a row under another is never read.
                      Damage{"guide_under_another_key", "PrimerosPasos", "2", R"({"Id":2,"Paso":3})", nullptr, nullptr,
                             "se hace de nuevo (la clave no es la de la guía)"},
                      // A key the game would never ask for, though it names a cell.
                      Damage{"plot_key_not_as_written", "Parcela", "+3,4,0", R"({"PosicionSerializada":"+3,4,0"})",
                             nullptr, nullptr, "se hace de nuevo (la clave no es una casilla)"},
                      Damage{"animal_key_not_a_cell", "Animal", "diez,10,0", "{}", nullptr, nullptr,
                             "se hace de nuevo (la clave no es una casilla)"},
                      // A record that reads but holds what the game cannot use: the member is named.
                      Damage{"player_coins_below_zero", "Player", "1", nullptr, "Monedas", "-5",
                             "Monedas (fuera de 0 a 2147483647)"},
                      Damage{"plot_fertilizer_not_in_the_catalogue", "Parcela", "3,4,0", nullptr, "FertilizanteId", "3",
                             "FertilizanteId (fuera de 0 a 2)"},
                      Damage{"animal_kind_not_in_the_catalogue", "Animal", "10,10,0", nullptr, "TipoAnimal", "4",
                             "TipoAnimal (fuera de 0 a 3)"},
                      Damage{"mission_progress_below_zero", "Mision", "1", nullptr, "ProgresoAcumulado", "-1",
                             "ProgresoAcumulado (fuera de 0 a 2147483647)"},
                      Damage{"player_wait_beyond_a_day", "Player", "1", nullptr, "CooldownBarco", "90000",
                             "CooldownBarco (fuera de 0 a 86400)"}),
    testing_support::ByName());

// --- the repair ------------------------------------------------------------------------------

TEST_F(DamagedRecordsInStore, RepairKeepsACopyAndMakesAnewTheRecordsWithNothingToPutBack) {
  // These three are read before any damage is written. They are the reference for showing that the
  // repair left the sound records exactly as they were.
  const std::optional<std::string> animal = doc("Animal", "10,10,0");
  const std::optional<std::string> mission = doc("Mision", "1");
  const std::optional<std::string> goodPlot = doc("Parcela", "3,4,0");
  const std::string brokenPlayer = R"({"Id":1,"Agua":200,"Monedas":49)";
  put("Player", "1", brokenPlayer);
  put("Parcela", "-1,-2,0", kBrokenPlot);
  // Here the step is a text, whereas the guide case above has a number outside the range. Both
  // must be found as damage to the guide.
  put("PrimerosPasos", "1", R"({"Id":1,"Paso":"Regar"})");

  const DamagedRecords repaired = DamagedRecords::Repair(kToday, kLimits);
  EXPECT_EQ(named(repaired.records), (Texts{"Player 1", "Parcela -1,-2,0", "PrimerosPasos 1"}));
  EXPECT_TRUE(repaired.problem.empty()) << repaired.problem;
  EXPECT_EQ(repaired.copy, folder() / kCopyName);
  Texts told;
  // The expected warnings are built from Lines(), so the log and the result must describe each
  // record in the same words. The summary with the count and the copy's path comes last, after the
  // line of every record.
  for (const std::string& line : repaired.Lines()) told.push_back("Registro dañado rehecho: " + line);
  told.push_back("Registros dañados rehechos: 3; copia del archivo en: " + (folder() / kCopyName).string());
  EXPECT_EQ(warnings(), told);
  EXPECT_EQ(
      repaired.PlayerMessage(),
      "Parte de tu partida estaba dañada y empieza de nuevo: tus monedas, tu agua, tu nivel, tu experiencia, tus "
      "mejoras, tus fichas de desbloqueo, tu racha diaria, la hora de la granja y las esperas de los minijuegos y "
      "del pozo, 1 parcela, que vuelve a estar libre y la guía de primeros pasos, que ya no se mostrará. Todo lo "
      "demás sigue como estaba. Se guardó una copia del archivo en: " +
          (folder() / kCopyName).string());

  // The records with nothing to put back are gone (the game makes them anew), the guide is
  // finished, and everything else is as it was.
  EXPECT_EQ(doc("Player", "1"), std::nullopt);
  // The row is removed rather than blanked. The guide is the exception: it gets a finished
  // document in its place, in agreement with the message that it will not be shown again.
  EXPECT_EQ(doc("Parcela", "-1,-2,0"), std::nullopt);
  EXPECT_EQ(doc("PrimerosPasos", "1"), PrimerosPasosRepository::DocumentoTerminado());
  EXPECT_EQ(doc("Parcela", "3,4,0"), goodPlot);
  EXPECT_EQ(doc("Animal", "10,10,0"), animal);
  EXPECT_EQ(doc("Mision", "1"), mission);
  // The copy holds the file as it was, damage included.
  {
    RawStore copy(folder() / kCopyName);
    // Finding the broken text here shows that the copy was taken before the first record was
    // changed.
    EXPECT_EQ(copy.Doc("Player", "1"), brokenPlayer);
    EXPECT_EQ(copy.Doc("Parcela", "-1,-2,0"), kBrokenPlot);
    EXPECT_EQ(copy.Doc("Parcela", "3,4,0"), goodPlot);
  }
  // Nothing is left to repair: the finished guide reads as a guide.
  log_.clear();
  // The player and one plot have no row at this point, and the scan does not count that as damage:
  // it judges the records that exist and does not ask for missing ones.
  EXPECT_TRUE(DamagedRecords::Find(kLimits).empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(DamagedRecordsInStore, RepairSetsBackOnlyTheFaultyMembersAndKeepsTheRestOfEachRecord) {
  const std::optional<std::string> animal = doc("Animal", "10,10,0");
  const std::optional<std::string> goodPlot = doc("Parcela", "-1,-2,0");
  // This is taken before the player is changed, so its Monedas and Level are the starting values
  // that the mended record is compared with.
  const std::optional<std::string> sound = doc("Player", "1");
  // Water the player earned stays; coins below zero go back to the starting coins.
  put("Player", "1", withValue("Player", "1", "Agua", "77"));
  // withValue reads the stored document again, so the water has to be written first. This text
  // then holds both changes, 77 water and -5 coins, and only the coins break the rule.
  const std::string player = withValue("Player", "1", "Monedas", "-5");
  put("Player", "1", player);
  const std::string plot = withValue("Parcela", "3,4,0", "FertilizanteId", "9");
  put("Parcela", "3,4,0", plot);
  const std::string mission = withValue("Mision", "1", "ProgresoAcumulado", "-3");
  put("Mision", "1", mission);

  const DamagedRecords repaired = DamagedRecords::Repair(kToday, kLimits);
  EXPECT_EQ(named(repaired.records), (Texts{"Player 1", "Parcela 3,4,0", "Mision 1"}));
  EXPECT_TRUE(repaired.problem.empty()) << repaired.problem;
  // Each line names just the member outside its range. The changed water is absent, because 77 is
  // an allowed value.
  EXPECT_EQ(repaired.Lines(),
            (Texts{"Player 1: Monedas (fuera de 0 a 2147483647)", "Parcela 3,4,0: FertilizanteId (fuera de 0 a 2)",
                   "Mision 1: ProgresoAcumulado (fuera de 0 a 2147483647)"}));
  // The message speaks of parts and not of whole records: the plot loses its fertilizer and the
  // mission its progress. Parts are joined with commas, with "y" before the last one.
  EXPECT_EQ(repaired.PlayerMessage(),
            "Parte de tu partida estaba dañada y empieza de nuevo: tus monedas, el abono de 1 parcela y el progreso "
            "de 1 misión. Todo lo demás sigue como estaba. Se guardó una copia del archivo en: " +
                (folder() / kCopyName).string());

  const std::optional<std::string> mendedPlayer = doc("Player", "1");
  EXPECT_EQ(member(mendedPlayer, "Player", "Monedas"), member(sound, "Player", "Monedas"));
  // This tells a mended record from one made anew, since a new player would start with 200 water
  // and not 77.
  EXPECT_EQ(member(mendedPlayer, "Player", "Agua"), "77");
  EXPECT_EQ(member(mendedPlayer, "Player", "Level"), member(sound, "Player", "Level"));
  const std::optional<std::string> mendedPlot = doc("Parcela", "3,4,0");
  EXPECT_EQ(member(mendedPlot, "Parcela", "FertilizanteId"), "0");
  EXPECT_EQ(member(mendedPlot, "Parcela", "Desbloqueado"), member(plot, "Parcela", "Desbloqueado"));
  const std::optional<std::string> mendedMission = doc("Mision", "1");
  EXPECT_EQ(member(mendedMission, "Mision", "ProgresoAcumulado"), "0");
  // The quotes belong to the expected value because the member is compared as it is stored.
  EXPECT_EQ(member(mendedMission, "Mision", "Titulo"), "\"Primera cosecha\"");
  EXPECT_EQ(member(mendedMission, "Mision", "Estado"), member(mission, "Mision", "Estado"));
  EXPECT_EQ(doc("Parcela", "-1,-2,0"), goodPlot);
  EXPECT_EQ(doc("Animal", "10,10,0"), animal);
  {
    RawStore copy(folder() / kCopyName);
    // The copy still has the -5 coins, so a value that the repair sets back can be looked up there
    // afterwards.
    EXPECT_EQ(copy.Doc("Player", "1"), player);
    EXPECT_EQ(copy.Doc("Parcela", "3,4,0"), plot);
    EXPECT_EQ(copy.Doc("Mision", "1"), mission);
  }
  // Mended, each record keeps the rule.
  log_.clear();
  // A second scan finds nothing, so the values put back must themselves lie inside the ranges.
  // Otherwise the same record would be repaired again at every start.
  EXPECT_TRUE(DamagedRecords::Find(kLimits).empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(DamagedRecordsInStore, ACopyOfTheSameDayIsNeverOverwritten) {
  // Both names are taken by plain text files, which makes any overwriting visible when they are
  // read back. The plain name counts as the first copy and numbering starts at 2, so the next free
  // name ends in -3.
  writeFile(folder() / kCopyName, "primera");
  writeFile(folder() / "GameData-registros-dañados-2026-05-04-2.db", "segunda");
  put("Parcela", "-1,-2,0", kBrokenPlot);
  const DamagedRecords repaired = DamagedRecords::Repair(kToday, kLimits);
  EXPECT_EQ(repaired.copy, folder() / "GameData-registros-dañados-2026-05-04-3.db");
  // The path in the result is not enough; the file itself must have been created under that name.
  EXPECT_TRUE(fs::exists(repaired.copy));
  EXPECT_EQ(readFile(folder() / kCopyName), "primera");
  EXPECT_EQ(readFile(folder() / "GameData-registros-dañados-2026-05-04-2.db"), "segunda");
}

// --- failures --------------------------------------------------------------------------------

TEST_F(DamagedRecordsInStore, AScanThatCannotReadACollectionSaysSoAndRepairsNothing) {
  put("Parcela", "-1,-2,0", kBrokenPlot);
  // The count has to be 2. With a single fault the Find below would use it up, and Repair's own
  // scan would then succeed and mend the plot.
  store::StoreFaults::FailNext("Parcela.all", 2);  // Find, then Repair's own Find
  const DamagedRecords found = DamagedRecords::Find(kLimits);
  EXPECT_FALSE(found.problem.empty());
  ASSERT_EQ(errors().size(), 1u);
  // `problem` holds the bare reason, and the log line puts its own opening in front of it.
  EXPECT_EQ(errors()[0], "No se pudieron revisar los registros de la partida: " + found.problem);

  const DamagedRecords repaired = DamagedRecords::Repair(kToday, kLimits);
  // An incomplete scan stops the repair before the copy, and the plot keeps its broken text
  // although it really is damaged.
  EXPECT_FALSE(repaired.problem.empty());
  EXPECT_TRUE(repaired.copy.empty());
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(doc("Parcela", "-1,-2,0"), kBrokenPlot);
}

struct RepairFault {
  const char* name;
  // The name must match a step that the repair really reaches, otherwise the fault never fires and
  // Repair succeeds.
  const char* step;          ///< the store step that fails
  // An empty text matches the start of any reason, so for those cases the test only asks that
  // there is one.
  const char* problemStart;  ///< how the reason given begins ("" for the store's own message)
  bool copyKept;             ///< the copy was made before the failure
  // This decides which write the repair tries: a member set back is an upsert of the plot, while a
  // broken document leads to a delete. It must therefore agree with `step`.
  bool mended;               ///< the plot's damage is one member (set back), else a broken document
  const char* told;          ///< what the message says is damaged
};

void PrintTo(const RepairFault& f, std::ostream* os) { *os << f.name; }

class DamagedRecordsRepairFailure : public DamagedRecordsInStore, public ::testing::WithParamInterface<RepairFault> {};

TEST_P(DamagedRecordsRepairFailure, LeavesTheRecordsAsTheyWereAndTellsWhy) {
  const RepairFault& f = GetParam();
  // The value 9 is outside 0 to 2, so the document stays readable and can be mended. kBrokenPlot
  // cannot be read, so the plot has to be made anew.
  const std::string damaged = f.mended ? withValue("Parcela", "-1,-2,0", "FertilizanteId", "9") : kBrokenPlot;
  put("Parcela", "-1,-2,0", damaged);
  const std::optional<std::string> otherPlot = doc("Parcela", "3,4,0");
  log_.clear();
  store::StoreFaults::FailNext(f.step);
  const DamagedRecords repaired = DamagedRecords::Repair(kToday, kLimits);
  EXPECT_EQ(named(repaired.records), Texts{"Parcela -1,-2,0"});
  ASSERT_FALSE(repaired.problem.empty());
  // Searching backwards from position 0 can match only at the very start, so the result is 0 for a
  // matching opening and npos for anything else.
  EXPECT_EQ(repaired.problem.rfind(f.problemStart, 0), 0u) << repaired.problem;
  EXPECT_TRUE(log_.has(host::LogLevel::Error, "Registros dañados sin arreglar: " + repaired.problem));
  EXPECT_TRUE(warnings().empty()) << "no line says it was repaired";
  // The path is set only when the copy exists. A failure after that point keeps the file, so the
  // result and the folder must agree.
  EXPECT_EQ(repaired.copy.empty(), !f.copyKept);
  EXPECT_EQ(copies().size(), f.copyKept ? 1u : 0u);
  // The same reason appears in `problem`, in the log and here. This message does not mention the
  // copy, even in the cases where one was made.
  EXPECT_EQ(repaired.PlayerMessage(), std::string("Parte de tu partida está dañada (") + f.told +
                                          ") y no se pudo arreglar: " + repaired.problem +
                                          ". Esa parte empieza de nuevo mientras juegas, pero no se guardará encima.");
  // The damaged text must still be there unchanged, since the player has just been told that
  // nothing will be saved over it.
  EXPECT_EQ(doc("Parcela", "-1,-2,0"), damaged);
  EXPECT_EQ(doc("Parcela", "3,4,0"), otherPlot);
}

// The steps follow the order of the repair. A failed copy ends it before any record is touched, so
// no copy is left, while a failed delete or upsert comes later and leaves one behind.
INSTANTIATE_TEST_SUITE_P(
    Steps, DamagedRecordsRepairFailure,
    ::testing::Values(RepairFault{"copy", "copy", "no se pudo guardar una copia del archivo: ", false, false,
                                  "1 parcela, que vuelve a estar libre"},
                      RepairFault{"delete", "Parcela.delete", "", true, false, "1 parcela, que vuelve a estar libre"},
                      RepairFault{"mend", "Parcela.upsert", "", true, true, "el abono de 1 parcela"}),
    testing_support::ByName());

// --- what the player is told -----------------------------------------------------------------

// A record made anew whole.
DamagedRecords::Record remade(const char* collection, const char* key) {
  // There are no faults in the list here, and the flag after it is true. The message then names
  // everything the record held, and for a plot says that it is free again.
  return {collection, key, {}, true, "no se puede rehacer solo lo dañado", ""};
}

// A record mended: the named members set back, the rest kept.
DamagedRecords::Record mended(const char* collection, const char* key, const Texts& members) {
  DamagedRecords::Record r{collection, key, {}, false, "", "{}"};
  // Every member gets the same reason, whatever its real range is. That is enough here, because
  // the message to the player names what was lost and never quotes the reason.
  for (const std::string& m : members) r.faults.push_back({m, "fuera de 0 a 3"});
  return r;
}

struct Told {
  const char* name;
  Records records;
  // An empty text stands for a repair that worked. Any other text turns the message into the one
  // about damage that could not be repaired and is quoted in it.
  const char* problem;
  const char* message;  ///< with the copy at "copia.db"
};

void PrintTo(const Told& t, std::ostream* os) { *os << t.name; }

// No store is needed: the message is made from the fields of the result alone, so each case fills
// them by hand.
class DamagedRecordsMessage : public ::testing::TestWithParam<Told> {};

TEST_P(DamagedRecordsMessage, NamesWhatWasLost) {
  DamagedRecords d;
  d.records = GetParam().records;
  d.problem = GetParam().problem;
  // The copy is set in every case, so the cases with a problem or without records also show that
  // its path is left out of their messages.
  d.copy = "copia.db";
  EXPECT_EQ(d.PlayerMessage(), GetParam().message);
}

// The message has its own order, whatever the order of the records: player, plots, animals,
// missions, guide. The player's parts are ordered too, so CooldownMina, Agua, Monedas is told as
// coins, water, mine. Equal parts are counted across records: FertilizanteId in one plot and
// FertilizanteTimeRemain in another give "el abono de 2 parcelas". Two members of one part in the
// same record, such as the two of the streak, are told once.
INSTANTIATE_TEST_SUITE_P(
    Lists, DamagedRecordsMessage,
    ::testing::Values(
        Told{"nothing", {}, "", ""},
        Told{"one_plot",
             {remade("Parcela", "1,1,0")},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: 1 parcela, que vuelve a estar libre. Todo lo demás "
             "sigue como estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"plots_and_an_animal",
             {remade("Parcela", "1,1,0"), remade("Animal", "9,9,0"), remade("Parcela", "2,1,0")},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: 2 parcelas, que vuelven a estar libres y 1 animal. "
             "Todo lo demás sigue como estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"every_kind",
             {remade("Mision", "2"), remade("PrimerosPasos", "1"), remade("Animal", "9,9,0"), remade("Player", "1"),
              remade("Mision", "3"), remade("Animal", "8,9,0"), remade("Parcela", "1,1,0")},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: tus monedas, tu agua, tu nivel, tu experiencia, "
             "tus mejoras, tus fichas de desbloqueo, tu racha diaria, la hora de la granja y las esperas de los "
             "minijuegos y del pozo, 1 parcela, que vuelve a estar libre, 2 animales, 2 misiones, que empiezan de "
             "nuevo y la guía de primeros pasos, que ya no se mostrará. Todo lo demás sigue como estaba. Se guardó una "
             "copia del archivo en: copia.db"},
        Told{"not_repaired",
             {remade("Mision", "2")},
             "disco lleno",
             "Parte de tu partida está dañada (1 misión, que empieza de nuevo) y no se pudo arreglar: disco lleno. Esa "
             "parte empieza de nuevo mientras juegas, pero no se guardará encima."},
        // Member by member: what of each record was lost, each part once.
        Told{"players_members",
             {mended("Player", "1", {"CooldownMina", "Agua", "Monedas"})},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: tus monedas, tu agua y la espera de la mina. Todo "
             "lo demás sigue como estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"the_streak_told_once",
             {mended("Player", "1", {"UltimaConexion", "DiaActualRacha"})},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: tu racha diaria. Todo lo demás sigue como estaba. "
             "Se guardó una copia del archivo en: copia.db"},
        Told{"a_player_member_the_game_never_writes",
             {mended("Player", "1", {"Monedaz"})},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: un dato de tu jugador que el juego no usa. Todo lo "
             "demás sigue como estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"parts_of_plots",
             {mended("Parcela", "1,1,0", {"FertilizanteId"}),
              mended("Parcela", "2,1,0", {"SemillaPlantadaJson", "FertilizanteTimeRemain"})},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: el abono de 2 parcelas y el cultivo de 1 parcela. "
             "Todo lo demás sigue como estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"an_animal_whose_kind_was_lost_is_lost_whole",
             {mended("Animal", "9,9,0", {"TipoAnimal"}), mended("Animal", "8,9,0", {"Edad"})},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: 1 animal y el crecimiento de 1 animal. Todo lo "
             "demás sigue como estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"a_missions_progress",
             {mended("Mision", "2", {"ProgresoAcumulado"})},
             "",
             "Parte de tu partida estaba dañada y empieza de nuevo: el progreso de 1 misión. Todo lo demás sigue como "
             "estaba. Se guardó una copia del archivo en: copia.db"},
        Told{"a_mended_part_not_repaired",
             {mended("Parcela", "1,1,0", {"TiempoDesbloqueo"})},
             "disco lleno",
             "Parte de tu partida está dañada (la obra de 1 parcela) y no se pudo arreglar: disco lleno. Esa parte "
             "empieza de nuevo mientras juegas, pero no se guardará encima."}),
    testing_support::ByName());

}  // namespace
}  // namespace store_test
