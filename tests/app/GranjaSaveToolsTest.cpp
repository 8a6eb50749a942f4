// The save seen from outside the game: --export-save writes a single file any SQLite tool
// reads (the log merged, also after a kill), --check-save says what the start check finds
// without touching the save, a data folder with the connection text's own marks in its name
// still holds the save, and an option given twice is refused.
#include <gtest/gtest.h>

#include <ostream>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "store/LogFileVfs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

// A new farm's first start offers the day's reward first ($100); then a carrot is planted ($10).
constexpr const char* kPlant =
    "frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 2\ntap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2\npress BotonZanahoria\n"
    "frames 2\npress BotonConfirmarPlantar\nframes 2\n";

// The Player document of a plain SQLite file, read the way the sqlite3 tool reads it.
std::string playerDoc(const fs::path& file) {
  // Opened read-only, so a missing file is not created by looking at it. A file that does not open
  // leaves `out` empty, and a search for a coin count in it then fails in the calling test.
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    // The step runs only on a statement that was prepared. An empty table or a failed query goes
    // to the other branch, whose text ends up in the test's failure message. Only the first row is
    // read.
    if (sqlite3_prepare_v2(db, "select doc from Player", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
      out = std::string("error: ") + sqlite3_errmsg(db);
    // The column's text belongs to the statement, so it had to be copied into `out` before this.
    // The statement goes before the connection, which refuses to close while one is still open;
    // finalizing a null one does nothing.
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

// Runs the program on a save folder inside a temporary folder that each test gets anew. data()
// only names the folder; nothing here creates it, so a test can start with no save at all.
class GranjaSaveTools : public ::testing::Test {
 protected:
  // Skipping here keeps the test body from running, also for the cases of the derived fixture.
  void SetUp() override {
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
  }
  ProgramRun granja(std::vector<std::string> args, const std::string& script = "") {
    return runGranja(args, script, dir.path());
  }
  // The date is fixed, so two runs on one folder fall on the same day. `extra` goes after the
  // common options.
  ProgramRun play(const fs::path& data, const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir", data.string(), "--date", "2026-05-04"};
    args.insert(args.end(), extra.begin(), extra.end());
    return granja(args, script);
  }
  fs::path data() const { return dir.path() / "data"; }
  testing_support::TempDir dir;
};

TEST_F(GranjaSaveTools, ExportAfterAKillHoldsTheLatestSaveInOneFile) {
  // A first start makes the farm and claims the day's reward; the second plants and is killed
  // well after that, while growth saves run: the planting sits only in the log.
  ASSERT_EQ(play(data(), "frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 3\nquit\n").exitCode, 0);
  // The reward was claimed by the first run on the same date, so this script goes straight to the
  // plot. The long stretch of game time supplies the writes that the kill counts.
  const std::string plantAgain =
      "frames 3\ntap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2\npress BotonZanahoria\n"
      "frames 2\npress BotonConfirmarPlantar\nframes 2\ngame-seconds 3000\nquit\n";
  const ProgramRun killed = play(data(), plantAgain, {"--kill-at-write=40"});
  // 128 + 9 is 137, the usual exit code for a process ended by SIGKILL: the game had no chance to
  // close its save.
  ASSERT_EQ(killed.exitCode, 128 + 9) << killed.err;
  // Without a log left behind, the export would have nothing to merge and the test would prove
  // nothing.
  ASSERT_TRUE(fs::exists(data() / "GameData-log.db"));

  const fs::path copy = dir.path() / "copia.db";
  const ProgramRun exported = granja({"--data-dir", data().string(), "--export-save", copy.string()});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.out, "Partida copiada en " + copy.string() + "\n");
  // 500 at the start, +100 for the reward, -10 for the carrot: 590. A copy that left out the log
  // would miss the planting.
  EXPECT_NE(playerDoc(copy).find("\"Monedas\":590"), std::string::npos) << playerDoc(copy);
  for (const char* companion : {"-wal", "-log.db", "-journal"})
    EXPECT_FALSE(fs::exists(copy.string() + companion)) << companion;

  // An existing file is never written over.
  const ProgramRun again = granja({"--data-dir", data().string(), "--export-save", copy.string()});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.err.find("ya existe"), std::string::npos) << again.err;
}

TEST_F(GranjaSaveTools, ExportWithoutASaveSaysSo) {
  const ProgramRun run = granja({"--data-dir", data().string(), "--export-save", (dir.path() / "x.db").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("no hay ninguna partida guardada"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir.path() / "x.db"));
}

// Places no copy can be written to, even by root (the tests run as root in CI, where permission
// bits stop nothing): the export fails with the cause, exit status 1, and leaves no file.
struct UnwritableExport {
  const char* name;
  fs::path (*target)(const fs::path& dir);
  const char* cause;
};

void PrintTo(const UnwritableExport& c, std::ostream* os) { *os << c.name; }

class GranjaExportRefused : public GranjaSaveTools, public ::testing::WithParamInterface<UnwritableExport> {};

TEST_P(GranjaExportRefused, WithTheCauseAndExitStatusOne) {
  ASSERT_EQ(play(data(), "frames 3\nquit\n").exitCode, 0);
  const fs::path target = GetParam().target(dir.path());
  const ProgramRun run = granja({"--data-dir", data().string(), "--export-save", target.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("granja: no se pudo escribir " + target.string() + ": " + GetParam().cause), std::string::npos)
      << run.err;
  std::error_code ec;
  EXPECT_FALSE(fs::exists(target, ec));
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".nuevo"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Targets, GranjaExportRefused,
    ::testing::Values(UnwritableExport{"InAFolderThatIsNot",
                                       [](const fs::path& dir) { return dir / "no-such-folder" / "copia.db"; },
                                       "la carpeta"},
                      UnwritableExport{"InsideARegularFile",
                                       [](const fs::path& dir) {
                                         layout_test::writeFile(dir / "a-file", "not a folder");
                                         return dir / "a-file" / "copia.db";
                                       },
                                       "la carpeta"},
                      UnwritableExport{"ANameTooLong",
                                       [](const fs::path& dir) { return dir / (std::string(300, 'x') + ".db"); },
                                       "no se puede crear un archivo allí"},
                      UnwritableExport{"AFolderOfTheKernel", [](const fs::path&) { return fs::path("/proc/copia.db"); },
                                       "no se puede crear un archivo allí"}),
    [](const ::testing::TestParamInfo<UnwritableExport>& info) { return std::string(info.param.name); });

// One state of the data folder and the answer expected for it. `arrange` is a plain function
// pointer, so its lambdas cannot capture; `says` is a piece of the standard output.
struct CheckCase {
  const char* name;
  void (*arrange)(const fs::path& data);
  int exitCode;
  const char* says;
};

// GoogleTest finds this by argument type and shows the name instead of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class GranjaCheckSave : public GranjaSaveTools, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(GranjaCheckSave, SaysWhatTheStartCheckFindsAndChangesNothing) {
  const CheckCase& c = GetParam();
  // The folder must exist before `arrange` writes into it, and listing a missing folder would
  // throw.
  fs::create_directories(data());
  c.arrange(data());
  std::vector<std::string> before;
  for (const auto& entry : fs::directory_iterator(data())) before.push_back(entry.path().filename().string());
  const ProgramRun run = granja({"--data-dir", data().string(), "--check-save"});
  EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
  EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(data())) after.push_back(entry.path().filename().string());
  // Directory listings come in no set order, so both are sorted before they are compared. A log or
  // a new database made by the check would show as an extra name.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

// No save counts as a good answer, with exit code 0. The file of 4096 'x' lacks the header every
// SQLite database starts with, and the folder takes the very name the save needs.
INSTANTIATE_TEST_SUITE_P(
    Saves, GranjaCheckSave,
    ::testing::Values(
        CheckCase{"NoSave", [](const fs::path&) {}, 0, "No hay partida guardada"},
        CheckCase{"NotADatabase",
                  [](const fs::path& d) { std::ofstream(d / "GameData.db", std::ios::binary) << std::string(4096, 'x'); },
                  1, "el archivo de la partida está dañado"},
        CheckCase{"AFolderInItsPlace", [](const fs::path& d) { fs::create_directories(d / "GameData.db"); }, 1,
                  "hay una carpeta con su nombre"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderBytes(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder))
    out[entry.path().filename().string()] = layout_test::readFile(entry.path());
  return out;
}

// A game killed in the middle of play leaves saves only in its log: the check reads them and
// leaves every byte of every file as it was (no merge, no deleted log, no new file).
TEST_F(GranjaSaveTools, CheckSaveOnAKilledGamesFolderChangesNoByte) {
  ASSERT_EQ(play(data(), "frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 3\nquit\n").exitCode, 0);
  const ProgramRun killed =
      play(data(),
           "frames 3\ntap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2\npress "
           "BotonZanahoria\nframes 2\npress BotonConfirmarPlantar\nframes 2\ngame-seconds 3000\nquit\n",
           {"--kill-at-write=40"});
  ASSERT_EQ(killed.exitCode, 128 + 9) << killed.err;
  ASSERT_GT(fs::file_size(data() / "GameData-log.db"), 0u);
  // One more save left only in the log, as the killed game would have written it: a player
  // without coins. The check can only find it by reading the log.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data() / "GameData.db").c_str(), &db, SQLITE_OPEN_READWRITE, store::LogFileVfsName()),
              SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(
                  db, "PRAGMA locking_mode=EXCLUSIVE; UPDATE Player SET doc=json_remove(doc,'$.Monedas') WHERE _id=1",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const auto before = folderBytes(data());
  const ProgramRun run = granja({"--data-dir", data().string(), "--check-save"});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("  Player 1: Monedas (falta)\n"), std::string::npos) << run.out;
  EXPECT_EQ(folderBytes(data()), before);
}

TEST_F(GranjaSaveTools, CheckSaveFindsAPlayedSaveSound) {
  ASSERT_EQ(play(data(), std::string(kPlant) + "quit\n").exitCode, 0);
  const ProgramRun run = granja({"--data-dir", data().string(), "--check-save"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("está bien"), std::string::npos) << run.out;
}

TEST_F(GranjaSaveTools, CheckSaveNamesDamagedRecordsAndExitsWithOne) {
  ASSERT_EQ(play(data(), std::string(kPlant) + "quit\n").exitCode, 0);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data() / "GameData.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "update Player set doc='{\"Id\":1,\"Agua\":2' where _id=1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const ProgramRun run = granja({"--data-dir", data().string(), "--check-save"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.out.find("tiene 1 registros dañados"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  Player 1: se hace de nuevo (documento dañado en Player"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(data() / "GameData-log.db"));
}

// The folder's name holds the connection text's own marks: the save still goes into it.
TEST_F(GranjaSaveTools, AFolderNamedLikeSettingsStillHoldsTheSave) {
  // Semicolons, equals signs and quotes are what separates settings in a connection text. Each
  // name gives a new folder, so each run is a first start and ends with 590 coins.
  for (const char* name : {"a;Filename=b;x", "c;Log=1", "d \"e\"=f"}) {
    const fs::path folder = dir.path() / name;
    const ProgramRun run = play(folder, std::string(kPlant) + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_NE(playerDoc(folder / "GameData.db").find("\"Monedas\":590"), std::string::npos) << name;
  }
  // Read as a setting, the first name's `Filename=b` would have sent the save to `b`.
  EXPECT_FALSE(fs::exists(dir.path() / "b"));
}

// Exit code 2 sets a wrong command line apart from the 1 of a save that is missing or damaged. A
// repeated flag is refused even though it has no value to conflict.
TEST_F(GranjaSaveTools, AnOptionGivenTwiceIsRefused) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check-save", "--check-save"},
        std::vector<std::string>{"--data-dir", "a", "--data-dir", "b", "--check-save"},
        std::vector<std::string>{"--export-save", "a.db", "--export-save", "b.db"}}) {
    const ProgramRun run = granja(args);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_NE(run.err.find("is given twice"), std::string::npos) << run.err;
  }
}

}  // namespace
