// Saves turned against the player: a trigger on each table (each would delete every plot), a
// view, a table and an index of their own, a game table of another definition, and records that
// parse but hold what the game cannot use (a waiting notice among them: not a text, or megabytes
// of one). Each goes through every way a save reaches the game:
// the store opened with it in place, --check-save, "Importar partida", a replay whose recording
// carries it, and the start of the farm. It is told everywhere, refused whole where it comes from
// outside, kept aside (copied) and mended where it is the player's own, the folder --check-save
// looks at keeps every byte, and nothing of its SQL ever runs: the plots are all still there.
//
// The figures: build/tests/app_tests --gtest_filter='*HostileSaves*' | grep 'hostile saves'
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "host/record/RecordingFormat.h"
#include "layout/content/RecordLimitsContent.h"
#include "store/ConnectionText.h"
#include "store/DamagedRecords.h"
#include "store/LogFileVfs.h"
#include "store/SaveFileTransfer.h"
#include "store/StoreCollection.h"
#include "store/StoreHandle.h"
#include "store/StoreSchema.h"
#include "support/layout/DamagedSave.h"

namespace layout_test {
namespace {

namespace fs = std::filesystem;
using testing_support::runSqlOnSave;

const fs::path kKept = fs::path(GRANJA_TEST_DATA_DIR) / "recordings" / "farm-session.rec";

// The number of rows of a table, read without the game's defences (a plain tool's view).
long long rows(const fs::path& file, const std::string& table) {
  sqlite3* db = nullptr;
  long long n = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, store::LogFileVfsName()) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM \"" + table + "\"").c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return n;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderBytes(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder))
    out[entry.path().filename().string()] = readFile(entry.path());
  return out;
}

// The kept recording with `save` as its copy of the save, signed again as the recorder signs.
std::string recordingCarrying(const std::string& save) {
  const std::string kept = readFile(kKept);
  // The file line and the data lines after it make way for the new copy.
  const std::size_t from = kept.find("\nfile GameData.db") + 1;
  std::size_t end = kept.find('\n', from) + 1;
  while (kept.compare(end, 5, "data ") == 0) end = kept.find('\n', end) + 1;
  std::string block = "file GameData.db " + std::to_string(save.size()) + " " + host::record::checksumHex(save) + "\n";
  const std::string encoded = host::record::base64Encode(save);
  for (std::size_t i = 0; i < encoded.size(); i += host::record::kDataLineChars)
    block += "data " + encoded.substr(i, host::record::kDataLineChars) + "\n";
  const std::string text = kept.substr(0, from) + block + kept.substr(end);
  std::string out;
  host::record::Checksum sum;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t nl = text.find('\n', at);
    std::string line = text.substr(at, nl + 1 - at);
    if (line.rfind("check ", 0) == 0 || line.rfind("end ", 0) == 0)
      line = line.substr(0, line.rfind(' ') + 1) + sum.hex() + "\n";
    sum.add(line);
    out += line;
    at = nl + 1;
  }
  return out;
}

struct Hostile {
  const char* name;
  const char* sql;        ///< what turns the player's save hostile
  bool foreign;           ///< an object of its own (else a record the game cannot use)
  const char* told;       ///< in what the player is told at start
  const char* checkSays;  ///< in what --check-save prints
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// What the table found, for its closing line.
struct Figures {
  int cases = 0, toldAtStart = 0, toldByCheck = 0, importsRefused = 0, replaysRefused = 0, keptAside = 0;
};
Figures figures;

class HostileSaves : public DamagedSaveFixture, public ::testing::WithParamInterface<Hostile> {
 protected:
  static void TearDownTestSuite() {
    std::cout << "hostile saves: " << figures.cases << " cases; told " << figures.toldAtStart << " at start and "
              << figures.toldByCheck << " by --check-save; refused " << figures.importsRefused << " imports and "
              << figures.replaysRefused << " replays; kept aside " << figures.keptAside << std::endl;
  }
  testing_support::TempDir elsewhere;
};

TEST_P(HostileSaves, AreToldRefusedOrKeptAsideAndNothingOfThemRuns) {
  const Hostile& h = GetParam();
  ++figures.cases;
  // The player's save: a carrot planted, the store closed (its log merged).
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  closeGame();
  const fs::path hostile = elsewhere.path() / "hostil.db";
  fs::copy_file(storeFile(), hostile);
  ASSERT_EQ(runSqlOnSave(hostile, h.sql), "");
  const long long plots = rows(hostile, "Parcela");
  ASSERT_GT(plots, 100);
  const std::string hostileBytes = readFile(hostile);

  // The store itself, opened with the objects in place and written to: no trigger fires.
  {
    store::OpenOptions keep;
    keep.keepForeignObjects = true;
    auto handle = store::StoreHandle::Open(store::ParseConnectionText(store::BuildConnectionText(hostile)), keep);
    // A record replaced and a record added in every table: both kinds of trigger would fire.
    for (const store::GameTable& table : store::GameTables()) {
      store::StoreCollection collection(*handle, table.name);
      if (table.textKey) {
        collection.Upsert(std::string_view("-2,-2,0"), "{}");
        collection.Upsert(std::string_view("9,9,0"), "{}");
      } else {
        collection.Upsert(std::int64_t{1}, "{}");
        collection.Upsert(std::int64_t{99}, "{}");
      }
    }
    EXPECT_NE(sqlite3_exec(handle->raw(), "SELECT * FROM v", nullptr, nullptr, nullptr), SQLITE_OK)
        << "a view is never read";
    handle.reset();
    EXPECT_EQ(rows(hostile, "Parcela"), plots + 1) << "a trigger ran";
    writeFile(hostile, hostileBytes);
  }

  // --check-save on a folder holding it: told, exit 1, and not a byte of the folder changes.
  const fs::path checked = elsewhere.path() / "revisada";
  fs::create_directories(checked);
  fs::copy_file(hostile, checked / "GameData.db");
  const auto before = folderBytes(checked);
  const ProgramRun check = runGranja({"--data-dir", checked.string(), "--check-save"}, "", elsewhere.path());
  EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
  const bool toldByCheck = check.out.find(h.checkSays) != std::string::npos;
  EXPECT_TRUE(toldByCheck) << check.out;
  EXPECT_EQ(folderBytes(checked), before);
  figures.toldByCheck += toldByCheck;

  // Importing it: refused in Spanish, the live save untouched, the picked file too.
  const auto live = folderBytes(data.path());
  std::string problem;
  EXPECT_FALSE(store::CheckSaveFile(hostile, layout::farm::recordLimits(), problem));
  const bool refusedImport = !store::ReplaceSave(hostile, layout::farm::recordLimits(), problem) && !problem.empty();
  EXPECT_TRUE(refusedImport);
  EXPECT_EQ(problem.find("file is"), std::string::npos) << problem;
  EXPECT_EQ(folderBytes(data.path()), live);
  EXPECT_EQ(readFile(hostile), hostileBytes);
  figures.importsRefused += refusedImport;

  // A recording carrying it as its save: the replay refuses it before any frame.
  const fs::path recording = elsewhere.path() / "hostil.rec";
  ASSERT_TRUE(writeFile(recording, recordingCarrying(hostileBytes)));
  const ProgramRun replay =
      runGranja({"--headless", "--replay", recording.string(), "--data-dir", (elsewhere.path() / "r").string()}, "",
                elsewhere.path());
  const bool refusedReplay =
      replay.exitCode == 1 && replay.err.find("the recording's copy of the save is refused") != std::string::npos;
  EXPECT_TRUE(refusedReplay) << replay.err;
  figures.replaysRefused += refusedReplay;

  // The player's own save turned hostile: told, a copy kept aside, mended, and the farm plays on.
  fs::copy_file(hostile, storeFile(), fs::copy_options::overwrite_existing);
  build();
  frames(2);
  const bool toldAtStart = shown("AvisoPartida") && notice().find(h.told) != std::string::npos;
  EXPECT_TRUE(toldAtStart) << notice();
  figures.toldAtStart += toldAtStart;
  const fs::path copy =
      data.path() /
      (std::string(h.foreign ? "GameData-objetos-ajenos-" : "GameData-registros-dañados-") + "2026-05-04.db");
  const bool keptAside = fs::exists(copy) && rows(copy, "Parcela") == plots;
  EXPECT_TRUE(keptAside);
  figures.keptAside += keptAside;
  press("BotonCerrarAviso");
  frames(2);
  plantThroughPicker(-1, -2, "BotonZanahoria");
  EXPECT_EQ(storedPlot(-1, -2).has_value() && !storedPlot(-1, -2)->Libre, true) << "the farm saves again";
  closeGame();
  EXPECT_EQ(rows(storeFile(), "Parcela"), plots) << "nothing of the save's SQL ran";
  store::OpenOptions look;
  look.readOnly = true;
  auto handle = store::StoreHandle::Open(store::ParseConnectionText(store::BuildConnectionText(storeFile())), look);
  EXPECT_TRUE(handle->foreignObjects().empty());
  EXPECT_TRUE(store::DamagedRecords::Scan(*handle, layout::farm::recordLimits()).empty()) << "every record mended";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, HostileSaves,
    ::testing::Values(
        Hostile{"TriggerOnPlayer", "CREATE TRIGGER borra_player AFTER UPDATE ON Player BEGIN DELETE FROM Parcela; END;",
                true, "un disparador «borra_player»", "un disparador «borra_player»"},
        Hostile{
            "TriggerOnParcela",
            "CREATE TRIGGER borra_parcela AFTER INSERT ON Parcela BEGIN DELETE FROM Parcela WHERE _id<>NEW._id; END;",
            true, "un disparador «borra_parcela»", "un disparador «borra_parcela»"},
        Hostile{"TriggerOnAnimal", "CREATE TRIGGER borra_animal AFTER INSERT ON Animal BEGIN DELETE FROM Parcela; END;",
                true, "un disparador «borra_animal»", "un disparador «borra_animal»"},
        Hostile{"TriggerOnMision", "CREATE TRIGGER borra_mision AFTER INSERT ON Mision BEGIN DELETE FROM Parcela; END;",
                true, "un disparador «borra_mision»", "un disparador «borra_mision»"},
        Hostile{"TriggerOnPrimerosPasos",
                "CREATE TRIGGER borra_guia AFTER INSERT ON PrimerosPasos BEGIN DELETE FROM Parcela; END;", true,
                "un disparador «borra_guia»", "un disparador «borra_guia»"},
        Hostile{"TriggerOnAvisoPendiente",
                "CREATE TRIGGER borra_aviso AFTER INSERT ON AvisoPendiente BEGIN DELETE FROM Parcela; END;", true,
                "un disparador «borra_aviso»", "un disparador «borra_aviso»"},
        Hostile{"AView", "CREATE VIEW v AS SELECT * FROM Player;", true, "una vista «v»", "una vista «v»"},
        Hostile{"AnExtraTable", "CREATE TABLE Extra(x); INSERT INTO Extra VALUES (1);", true, "una tabla «Extra»",
                "una tabla «Extra»"},
        Hostile{"AnExtraIndex", "CREATE INDEX por_doc ON Parcela(doc);", true, "un índice «por_doc»",
                "un índice «por_doc»"},
        Hostile{"AWrongColumnType",
                "CREATE TABLE p2(_id INTEGER PRIMARY KEY, doc BLOB); INSERT INTO p2 SELECT * FROM Player; "
                "DROP TABLE Player; ALTER TABLE p2 RENAME TO Player;",
                true, "la tabla «Player» con otras columnas", "la tabla «Player» con otras columnas"},
        Hostile{"ASeedTextThatIsNoSeed",
                "UPDATE Parcela SET doc=json_set(doc,'$.SemillaPlantadaJson','hola') WHERE _id='-2,-2,0';", false,
                "el cultivo de 1 parcela", "Parcela -2,-2,0: SemillaPlantadaJson (no es una semilla"},
        Hostile{"ACropTheCatalogueLacks",
                "UPDATE Parcela SET doc=json_set(doc,'$.SemillaPlantadaJson',"
                "''||json_set(json_extract(doc,'$.SemillaPlantadaJson'),'$.ID',99)) WHERE _id='-2,-2,0';",
                false, "el cultivo de 1 parcela", "Parcela -2,-2,0: SemillaPlantadaJson (la semilla es de un cultivo"},
        Hostile{"AnAnimalTheCatalogueLacks",
                "UPDATE Animal SET doc=json_set(doc,'$.TipoAnimal',42) WHERE _id='-1,7,0';", false, "1 animal",
                "Animal -1,7,0: TipoAnimal (fuera de 0 a 3)"},
        Hostile{"AFlippedBitInAMemberName", "UPDATE Player SET doc=replace(doc,'\"Monedas\"','\"monedas\"');", false,
                "tus monedas", "Player 1: Monedas (falta) y monedas (no es un miembro del registro)"},
        Hostile{"AMissingMember", "UPDATE Player SET doc=json_remove(doc,'$.Experience');", false, "tu experiencia",
                "Player 1: Experience (falta)"},
        Hostile{"NegativeCoins", "UPDATE Player SET doc=json_set(doc,'$.Monedas',-5);", false, "tus monedas",
                "Player 1: Monedas (fuera de 0 a 2147483647)"},
        Hostile{"NegativeWater", "UPDATE Player SET doc=json_set(doc,'$.Agua',-1);", false, "tu agua",
                "Player 1: Agua (fuera de 0 a"},
        Hostile{"AnUpgradeBeyondTheLast", "UPDATE Player SET doc=json_set(doc,'$.NivelMina',9);", false,
                "la mejora de la mina", "Player 1: NivelMina (fuera de 0 a 3)"},
        Hostile{"AHugeClock", "UPDATE Player SET doc=json_set(doc,'$.Tiempo',3.4e38);", false,
                "la hora y el día de la granja", "Player 1: Tiempo (fuera de 0 a"},
        Hostile{"AHugeCooldown", "UPDATE Player SET doc=json_set(doc,'$.CooldownMina',1e19);", false,
                "la espera de la mina", "Player 1: CooldownMina (fuera de 0 a 86400)"},
        Hostile{"AStreakDateThatIsNoDate", "UPDATE Player SET doc=json_set(doc,'$.UltimaConexion','ayer');", false,
                "tu racha diaria", "Player 1: UltimaConexion (no es una fecha)"},
        Hostile{"ANoticeThatIsNoText", "INSERT INTO AvisoPendiente VALUES (1, '{\"Texto\":42}');", false,
                "un aviso guardado que no se podía mostrar", "AvisoPendiente 1: se hace de nuevo"},
        // Five megabytes of notice, a text the notice box would have to lay out at every start.
        Hostile{"AHugeNotice",
                "INSERT INTO AvisoPendiente VALUES (1, json_object('Texto', replace(hex(zeroblob(2500000)),'0','x')));",
                false, "un aviso guardado que no se podía mostrar",
                "AvisoPendiente 1: se hace de nuevo (no se puede rehacer solo lo dañado); Texto (más largo de 16384 "
                "bytes (5000000))"},
        Hostile{"AMissionStateThatIsNone", "UPDATE Mision SET doc=json_set(doc,'$.Estado','Rara') WHERE _id=1;", false,
                "el estado de 1 misión", "Mision 1: Estado (no es un estado de misión)"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

using MendedPlayer = DamagedSaveFixture;

// A player record missing one member keeps every other member: only the coins start again.
TEST_F(MendedPlayer, WithoutCoinsKeepsEverythingElse) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  closeGame();
  ASSERT_EQ(runSqlOnSave(storeFile(),
                         "UPDATE Player SET doc=json_remove(json_set(doc,'$.Agua',123,'$.NivelMina',2),"
                         "'$.Monedas');"),
            "");
  build();
  frames(2);
  EXPECT_NE(notice().find("empieza de nuevo: tus monedas. Todo lo demás sigue como estaba."), std::string::npos)
      << notice();
  ASSERT_TRUE(storedPlayer());
  EXPECT_EQ(storedPlayer()->Monedas, 500);
  EXPECT_EQ(storedPlayer()->Agua, 123);
  EXPECT_EQ(storedPlayer()->NivelMina, 2);
}

}  // namespace
}  // namespace layout_test
