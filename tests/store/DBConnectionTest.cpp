// The shared connection: opening, the log file's name, maintenance and closing, with their lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "StoreFixture.h"
#include "host/DataFolder.h"
#include "store/LogMerger.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"

namespace store_test {
namespace {

namespace fs = std::filesystem;
using store::StoreFaults;

// A connection of its own, to see one object's disposal and finalization.
struct ProbeConnection : DBConnection {
  using DBConnection::Database;
  using DBConnection::Dispose;
};

class DBConnectionTest : public StoreTest {};

TEST_F(DBConnectionTest, FirstUseCreatesTheStoreAndSaysSoOnce) {
  ASSERT_FALSE(fs::exists(storeFile()));
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // The second call finds the store already open, so the connection line must still appear just
  // once.
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  EXPECT_TRUE(fs::exists(storeFile()));
  EXPECT_EQ(countInfo("Base de datos conectada en: " + storeFile().string()), 1);
  EXPECT_TRUE(errors().empty());
}

TEST_F(DBConnectionTest, ConnectionTextNamesTheStoreFile) {
  EXPECT_EQ(DBConnection::ConnectionText(), "Filename=" + storeFile().string() + ";Connection=direct;Log=0");
  EXPECT_EQ(DBConnection::LogFilePath(), logFile());
}

TEST_F(DBConnectionTest, TheLogIsGameDataLogAndNoOtherFileAppears) {
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  EXPECT_TRUE(fs::exists(logFile()));
  // These are the names SQLite gives its side files by default. The log must exist only under the
  // name that logFile() returns.
  EXPECT_FALSE(fs::exists(folder() / "GameData.db-wal"));
  EXPECT_FALSE(fs::exists(folder() / "GameData.db-shm"));
  EXPECT_FALSE(fs::exists(folder() / "GameData.db-journal"));
  DBConnection::CloseStore();
  // Closing merges the log into the store file and removes it.
  EXPECT_FALSE(fs::exists(logFile()));
  EXPECT_TRUE(log_.has(host::LogLevel::Info, "Conexión a la base de datos cerrada."));
  // With the log gone, the player can only come from the store file itself, which proves the
  // merge.
  RawStore raw(storeFile());
  EXPECT_TRUE(raw.Doc("Player", "1").has_value());
}

TEST_F(DBConnectionTest, OpenFailureIsReportedAndRetriedByTheNextOperation) {
  // The data folder is a file: nothing can be created inside it.
  fs::path blocker = folder() / "not-a-folder";
  writeFile(blocker, "x");
  host::setDataFolder(blocker);
  // The first Instance() of a process opens the store too; only the operation's lines count.
  auto& players = PlayerEntityRepository::Instance();
  log_.clear();
  std::optional<Player> p = players.GetPlayer(1);
  EXPECT_FALSE(p.has_value());
  auto lines = errors();
  // Opening reports its own failure first, then the operation that needed the store adds its line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("Error al conectar a la base de datos: ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("Error inesperado: ")) << lines[1];

  log_.clear();
  host::setDataFolder(folder());
  // Nobody reopens the store by hand: the save does it, using the folder set just before. One
  // connection line and no errors show that the earlier failure left nothing behind that blocks a
  // retry.
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(countInfo("Base de datos conectada en: " + storeFile().string()), 1);
  EXPECT_TRUE(players.GetPlayer(1).has_value());
}

TEST_F(DBConnectionTest, UnreadableFolderFailsToOpen) {
  // Permission bits do not stop root, so the open would succeed and the test would have nothing to
  // check.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  fs::path locked = folder() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::none);
  host::setDataFolder(locked);
  std::optional<Player> p = PlayerEntityRepository::Instance().GetOrCreatePlayer();
  ASSERT_TRUE(p.has_value());  // a new, unsaved player
  EXPECT_EQ(p->Monedas, 500);
  EXPECT_TRUE(log_.hasPrefix(host::LogLevel::Error, "Error al conectar a la base de datos: "));
  // Without its permissions the folder could not be listed, which also gets in the way of deleting
  // it.
  fs::permissions(locked, fs::perms::owner_all);
  host::setDataFolder(folder());
}

// The page size of the file, from its header.
int pageSizeOf(const fs::path& file) {
  const std::string header = readFile(file).substr(0, 100);
  return header.size() < 18 ? 0
                            : (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
}

// A new farm's file has small pages (a save writes each page it changes whole into the log);
// a save made with SQLite's 4 KB pages opens as it is, keeps them and keeps its records.
TEST_F(DBConnectionTest, ANewStoreHasSmallPagesAndAnEarlierSaveKeepsItsOwn) {
  PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer());
  closeStore();
  EXPECT_EQ(pageSizeOf(storeFile()), 2048);

  fs::remove(storeFile());
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "PRAGMA page_size=4096; CREATE TABLE \"Player\"(_id INTEGER PRIMARY KEY, doc TEXT NOT NULL);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  RawStore(storeFile()).Put("Player", "1", PlayerEntityRepository::StartingDocument());
  auto& players = PlayerEntityRepository::Instance();
  ASSERT_EQ(players.GetPlayer(1), PlayerEntityRepository::NewPlayer());
  players.SavePlayerCoins(321, 1);
  closeStore();
  EXPECT_EQ(pageSizeOf(storeFile()), 4096);
  EXPECT_EQ(RawStore(storeFile()).IntegrityCheck(), "ok");
  ASSERT_TRUE(players.GetPlayer(1).has_value());
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 321);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(DBConnectionTest, ReconnectWithoutALogFileOnlyReconnects) {
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  log_.clear();
  players.ReconnectDatabase();
  DBConnection::WaitForReconnect();
  EXPECT_EQ(infos(), std::vector<std::string>{"Base de datos reconectada correctamente."});
  // The reopened store's own log holds no save: at most the store worker's rewrite of the
  // first page, which it makes after the attach (a header and one frame of 4096 bytes).
  store::LogMerger::WaitUntilIdle();
  EXPECT_LE(fs::file_size(logFile()), 32u + 24u + 4096u);
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 500);
}

TEST_F(DBConnectionTest, ReconnectThatCannotMergeKeepsTheLogAndItsSaves) {
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  players.SavePlayerCoins(777, 1);
  log_.clear();
  StoreFaults::FailNext("checkpoint");
  players.ReconnectDatabase();
  DBConnection::WaitForReconnect();
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(errors()[0].starts_with("Error al reconectar la base de datos: "));
  EXPECT_FALSE(StoreTestAccess::IsStoreOpen());
  EXPECT_TRUE(fs::exists(logFile()));  // it holds the coins
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 777);  // reopened, log replayed
}

TEST_F(DBConnectionTest, CheckpointBeforeOpeningWritesItsLineAndLeavesTheStoreClosed) {
  ProbeConnection* probe = nullptr;
  {
    // The constructor opens the store, so the failure has to be armed before the probe is created.
    // The constructor uses it up.
    StoreFaults::FailNext("open");  // the probe's constructor cannot open it
    probe = new ProbeConnection();
  }
  // Drops the line about the failed open, so that the checkpoint's line is the only one left to
  // count.
  log_.clear();
  probe->PerformCheckpoint();
  EXPECT_EQ(infos(), std::vector<std::string>{"Checkpoint ejecutado para evitar crecimiento del archivo log."});
  EXPECT_FALSE(StoreTestAccess::IsStoreOpen());
  probe->CompactDatabase();  // closed: nothing at all
  EXPECT_EQ(log_.lines().size(), 1u);
  delete probe;
}

TEST_F(DBConnectionTest, CheckpointAndCompactMergeTheLog) {
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  log_.clear();
  players.PerformCheckpoint();
  // A checkpoint empties the log file but does not delete it while the store is open.
  EXPECT_EQ(fs::file_size(logFile()), 0u);
  // Puts something into the log again, so the compaction has work to merge. This save also writes
  // the "Accedido a Player" line expected between the two maintenance lines.
  players.SavePlayerCoins(9, 1);
  players.CompactDatabase();
  EXPECT_EQ(infos(), (std::vector<std::string>{"Checkpoint ejecutado para evitar crecimiento del archivo log.",
                                               "Accedido a Player", "Base de datos compactada correctamente."}));
  EXPECT_EQ(fs::file_size(logFile()), 0u);
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 9);
}

// One maintenance call that is made to fail: the step to arm, the call that reaches it and the
// start of the error line it must write. run is a plain function pointer, so the lambdas in the
// table cannot capture anything.
struct MaintenanceFailure {
  const char* step;
  void (*run)(DBConnection&);
  const char* line;
};

void PrintTo(const MaintenanceFailure& c, std::ostream* os) { *os << c.step; }

// StoreTest is already a fixture, so the parameter is mixed in through WithParamInterface instead
// of deriving from TestWithParam.
class MaintenanceFailureTest : public StoreTest, public ::testing::WithParamInterface<MaintenanceFailure> {};

TEST_P(MaintenanceFailureTest, WritesItsOwnLineAndReturns) {
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  ProbeConnection probe;  // disposing the game's own repository would mark it for good
  log_.clear();
  StoreFaults::FailNext(GetParam().step);
  GetParam().run(probe);
  DBConnection::WaitForReconnect();  // the reconnect's work ends on the store's worker
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(errors()[0].starts_with(GetParam().line)) << errors()[0];
  EXPECT_TRUE(errors()[0].ends_with(std::string("fallo provocado en el paso ") + GetParam().step));
  // The save is still there afterwards, whatever state the handle was left in.
  StoreFaults::Clear();
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MaintenanceFailureTest,
    ::testing::Values(
        MaintenanceFailure{"checkpoint", [](DBConnection& c) { c.PerformCheckpoint(); }, "Error al ejecutar Checkpoint: "},
        MaintenanceFailure{"rebuild", [](DBConnection& c) { c.CompactDatabase(); }, "Error al compactar la base de datos: "},
        MaintenanceFailure{"open", [](DBConnection& c) { c.ReconnectDatabase(); }, "Error al reconectar la base de datos: "},
        MaintenanceFailure{"close", [](DBConnection& c) { c.Dispose(); }, "Error al cerrar la conexión: "},
        MaintenanceFailure{"deleteStoreFile", [](DBConnection& c) { c.ResetDatabase(); }, "Error al resetear la base de datos: "}),
    [](const auto& info) { return std::string(info.param.step); });

TEST_F(DBConnectionTest, ResetDeletesTheStoreAndTheNextUseStartsANewGame) {
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  // 42 differs from the 500 coins of a new player, so the last check can tell a fresh game from
  // the old save.
  players.SavePlayerCoins(42, 1);
  log_.clear();
  players.ResetDatabase();
  EXPECT_EQ(infos(), std::vector<std::string>{"Base de datos eliminada."});
  // The reset itself does not create a new store; the file comes back only with the next use.
  EXPECT_FALSE(StoreTestAccess::IsStoreOpen());
  EXPECT_FALSE(fs::exists(storeFile()));
  EXPECT_EQ(players.GetOrCreatePlayer()->Monedas, 500);
  EXPECT_TRUE(fs::exists(storeFile()));
}

TEST_F(DBConnectionTest, ResetWithoutAFileStillClosesTheStore) {
  auto& players = PlayerEntityRepository::Instance();
  // On POSIX systems a file can be unlinked while it is open and the handle stays valid. The reset
  // then finds nothing to delete and leaves out its "eliminada" line, yet it must still close the
  // handle.
  fs::remove(storeFile());  // unlinked under the open handle
  log_.clear();
  players.ResetDatabase();
  EXPECT_TRUE(infos().empty());
  EXPECT_TRUE(errors().empty());
  EXPECT_FALSE(StoreTestAccess::IsStoreOpen());
}

TEST_F(DBConnectionTest, ResetRemovesALogLeftByADeletedStore) {
  // A log without its store (a crash, then an open that failed) must not be replayed into the
  // fresh store.
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  closeStore();
  writeFile(logFile(), std::string(4096, 'L'));
  // This text cannot be opened as a database, so the reset has to work without a usable store. It
  // deletes both files and writes one line for the pair.
  writeFile(storeFile(), "not a database at all, just text");
  log_.clear();
  players.ResetDatabase();
  EXPECT_EQ(infos(), std::vector<std::string>{"Base de datos eliminada."});
  EXPECT_FALSE(fs::exists(logFile()));
}

TEST_F(DBConnectionTest, DisposeClosesForEveryoneOnceAndTheRepositoryKeepsWorking) {
  ProbeConnection probe;
  log_.clear();
  // The connection is shared, so disposing one object closes it for all of them. The second call
  // must stay silent, and asking for Database() afterwards opens the store anew.
  probe.Dispose();
  probe.Dispose();
  EXPECT_EQ(infos(), std::vector<std::string>{"Conexión a la base de datos cerrada."});
  EXPECT_FALSE(StoreTestAccess::IsStoreOpen());
  EXPECT_NE(probe.Database(), nullptr);  // reopens
  EXPECT_TRUE(log_.hasPrefix(host::LogLevel::Info, "Base de datos conectada en: "));
}

TEST_F(DBConnectionTest, FinalizingWithoutDisposeLeavesTheStoreOpen) {
  { ProbeConnection probe; }
  // The probe's destructor has run by now. It must not close the store, because other repositories
  // still use the same connection.
  EXPECT_TRUE(StoreTestAccess::IsStoreOpen());
  EXPECT_FALSE(log_.has(host::LogLevel::Info, "Conexión a la base de datos cerrada."));
}

TEST_F(DBConnectionTest, TheSqliteToolReadsTheSaveOnceTheGameClosedIt) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 tool";
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // popen only captures standard output, while the tool reports a locked file on standard error;
  // 2>&1 brings that message into the text searched below.
  std::string command = "sqlite3 '" + storeFile().string() + "' 'select doc from Player' 2>&1";
  auto run = [&] {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    return out;
  };
  // While the game holds it the file is locked for everyone else.
  EXPECT_NE(run().find("locked"), std::string::npos);
  // Closing releases the lock and merges the log, so the tool can read the player from the store
  // file.
  DBConnection::CloseStore();
  // The whole document is compared as text, so a renamed, reordered or added field fails here as
  // well as a changed starting value.
  EXPECT_EQ(run(),
            "{\"Id\":1,\"Agua\":200,\"Monedas\":500,\"PiezasDes\":1,\"Tiempo\":43200,\"CooldownBarco\":300,"
            "\"CooldownMina\":300,\"CooldownPozo\":0,\"Level\":1,\"Experience\":0,\"NivelAgua\":0,"
            "\"NivelMina\":0,\"NivelBarco\":0,\"UltimaConexion\":null,\"DiaActualRacha\":0}\n");
}

}  // namespace
}  // namespace store_test
