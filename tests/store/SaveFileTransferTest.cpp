// Moving saves out and in: the exported copy holds what was saved (log included), a picked
// file must pass the start-up check and hold a player, and replacing keeps the old save aside
// and never touches it when the new one is refused.
#include "store/SaveFileTransfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "StoreFixture.h"
#include "host/Log.h"
#include "store/DBConnection.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// The coins of the player in a save file, read with plain SQLite (-1: none or unreadable).
int coinsIn(const fs::path& file) {
  sqlite3* db = nullptr;
  int coins = -1;
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT json_extract(doc, '$.Monedas') FROM Player", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      coins = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(db);
  return coins;
}

class SaveFileTransferTest : public ::testing::Test {
 protected:
  void SetUp() override { StoreTestAccess::ResetClassState(); }
  void TearDown() override { StoreTestAccess::ResetClassState(); }

  void saveCoins(int coins) {
    PlayerEntityRepository::Instance().GetOrCreatePlayer();
    PlayerEntityRepository::Instance().SavePlayerCoins(coins, 1);
  }
  // An exported save holding `coins`, outside the data folder.
  fs::path exportedWith(int coins, const std::string& name) {
    saveCoins(coins);
    const fs::path file = elsewhere_.path() / name;
    std::string problem;
    EXPECT_TRUE(DBConnection::CopyStoreTo(file, problem)) << problem;
    return file;
  }
  int storedCoins() {
    auto player = PlayerEntityRepository::Instance().GetPlayer(1);
    return player ? player->Monedas : -1;
  }

  testing_support::TempDataFolder data_;
  testing_support::TempDir elsewhere_;
  host::LogCapture log_;
};

TEST_F(SaveFileTransferTest, TheExportHoldsWhatIsStillOnlyInTheLogAsOneFile) {
  saveCoins(321);
  ASSERT_TRUE(fs::exists(DBConnection::LogFilePath())) << "the store is open, its log unmerged";
  const fs::path file = exportedWith(321, "copia.db");
  EXPECT_EQ(coinsIn(file), 321);
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  std::string problem;
  EXPECT_TRUE(store::CheckSaveFile(file, store_test::farmSizedLimits(), problem)) << problem;
  EXPECT_FALSE(DBConnection::CopyStoreTo(file, problem)) << "an existing file is never written over";
  EXPECT_EQ(coinsIn(file), 321);
}

TEST_F(SaveFileTransferTest, ExportNamesCarryTheDate) {
  EXPECT_EQ(store::ExportFileName(2026, 3, 7), "granja-partida-2026-03-07.db");
}

// Runs `sql` on a save file with plain SQLite.
void changeSave(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct BadFile {
  const char* name;
  /// Makes the file at `where` (or nothing, for a missing one) from a sound save `good`.
  std::function<void(const fs::path& where, const fs::path& good)> make;
  const char* problem;  ///< what the player is told, whole
};

// The case's name where GoogleTest and ctest -N show the parameter.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class SaveFileTransferRefuses : public SaveFileTransferTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SaveFileTransferRefuses, AFileThatIsNoSaveInSpanishAndLeavesTheFarmAsItWas) {
  const fs::path good = exportedWith(5, "buena.db");
  saveCoins(640);
  const fs::path file = elsewhere_.path() / "elegido.db";
  GetParam().make(file, good);
  std::string problem;
  EXPECT_FALSE(store::CheckSaveFile(file, store_test::farmSizedLimits(), problem));
  EXPECT_EQ(problem, GetParam().problem);
  problem.clear();
  EXPECT_FALSE(store::ReplaceSave(file, store_test::farmSizedLimits(), problem));
  EXPECT_EQ(problem, GetParam().problem);
  EXPECT_EQ(storedCoins(), 640);
  EXPECT_FALSE(fs::exists(store::ReplacedSavePath()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileTransferRefuses,
    ::testing::Values(
        BadFile{"Missing", [](const fs::path&, const fs::path&) {}, "no se encuentra el archivo"},
        BadFile{"Text", [](const fs::path& where, const fs::path&) { writeAll(where, "no soy una base de datos\n"); },
                "no es un archivo de partida"},
        BadFile{"AnotherProgramsDatabase",
                [](const fs::path& where, const fs::path&) {
                  sqlite3* db = nullptr;
                  sqlite3_open(where.string().c_str(), &db);
                  sqlite3_exec(db, "CREATE TABLE Otra(x); INSERT INTO Otra VALUES (1)", nullptr, nullptr, nullptr);
                  sqlite3_close(db);
                },
                "no es una partida de Granja (no tiene jugador)"},
        BadFile{"CutShort",
                [](const fs::path& where, const fs::path&) {
                  writeAll(where, std::string("SQLite format 3\0", 16) + std::string(200, '\x01'));
                },
                "no es un archivo de partida"},
        // Refused by its size alone, unread: a file just over the limit (sparse, no disk used).
        BadFile{"LargerThanAnySave",
                [](const fs::path& where, const fs::path& good) {
                  fs::copy_file(good, where);
                  fs::resize_file(where, store::kMaxSaveFileBytes + 1);
                },
                "es demasiado grande para ser una partida (17 MB; una partida no pasa de 16 MB)"},
        BadFile{"APlayerThatIsNotJson",
                [](const fs::path& where, const fs::path& good) {
                  fs::copy_file(good, where);
                  changeSave(where, "UPDATE Player SET doc = 'Monedas: 1000000'");
                },
                "su registro Player 1 está dañado"},
        BadFile{"APlotCutShort",
                [](const fs::path& where, const fs::path& good) {
                  fs::copy_file(good, where);
                  changeSave(where, "INSERT INTO Parcela VALUES ('0,0,0', '{\"PosicionSerializada\":\"0,0')");
                },
                "su registro Parcela 0,0,0 está dañado"},
        BadFile{"APlayerUnderAnotherKey",
                [](const fs::path& where, const fs::path& good) {
                  fs::copy_file(good, where);
                  changeSave(where, "UPDATE Player SET _id = 7");
                },
                "no es una partida de Granja (no tiene jugador)"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SaveFileTransferTest, ReplacingPutsThePickedSaveInPlaceAndKeepsTheOldOneAside) {
  const fs::path picked = exportedWith(111, "elegida.db");
  saveCoins(999);  // the farm played on after that copy; this is only in the log
  std::string problem;
  ASSERT_TRUE(store::ReplaceSave(picked, store_test::farmSizedLimits(), problem)) << problem;
  EXPECT_FALSE(fs::exists(DBConnection::LogFilePath())) << "the old log must not replay into the new save";
  EXPECT_EQ(coinsIn(store::ReplacedSavePath()), 999) << "the replaced save, log included, is kept";
  EXPECT_EQ(storedCoins(), 111);
  EXPECT_TRUE(fs::exists(picked)) << "the picked file itself is left alone";
}

}  // namespace
