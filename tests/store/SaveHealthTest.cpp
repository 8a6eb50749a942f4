// SaveHealth follows the writes: a store that has run out of room (SQLite's own SQLITE_FULL,
// made real by capping the file's pages) stops saving with the cause "el disco está lleno",
// and the first write that fits again says so; each change is one step of Generation().
#include "store/SaveHealth.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "StoreFixture.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"
#include "store/StoreFaults.h"

namespace store_test {
namespace {

using store::SaveHealth;
using store::SaveScope;
using store::StoreFaults;

class SaveHealthTest : public OpenStoreTest {};

TEST_F(SaveHealthTest, AFullStoreStopsSavingOnceAndTheNextWriteThatFitsSavesAgain) {
  auto& plots = ParcelaRepository::Instance();
  PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer());
  ASSERT_TRUE(StoreTestAccess::Execute("PRAGMA max_page_count=8"));
  auto bigPlot = [](int x) {
    Parcela p(CellPos{x, 0, 0});
    p.SetSemillaPlantada(Semilla(1, std::string(200, 'x')));
    return p;
  };
  for (int saved = 0; saved < 500 && SaveHealth::Saving(); ++saved) plots.SaveParcela(bigPlot(saved));
  ASSERT_FALSE(SaveHealth::Saving()) << "500 plots fitted into 8 pages";
  EXPECT_EQ(SaveHealth::Cause(), "el disco está lleno");
  const auto failedAt = SaveHealth::Generation();
  plots.SaveParcela(bigPlot(9999));
  EXPECT_EQ(SaveHealth::Generation(), failedAt);  // still failing: nothing new to tell

  ASSERT_TRUE(StoreTestAccess::Execute("PRAGMA max_page_count=1073741823"));
  PlayerEntityRepository::Instance().SavePlayerCoins(7, 1);
  EXPECT_TRUE(SaveHealth::Saving());
  EXPECT_EQ(SaveHealth::Generation(), failedAt + 1);
}

TEST_F(SaveHealthTest, InsideAScopeTheCommitTellsAndAFailedCommitStopsSaving) {
  PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer());
  StoreFaults::FailNext("commit", 1, 0, SQLITE_IOERR);
  {
    SaveScope action;
    PlayerEntityRepository::Instance().SavePlayerCoins(7, 1);
    EXPECT_TRUE(SaveHealth::Saving());  // not yet in the file, not yet failed
  }
  EXPECT_FALSE(SaveHealth::Saving());
  EXPECT_EQ(SaveHealth::Cause(), "el disco no deja leer o escribir el archivo de la partida");
  {
    SaveScope action;
    PlayerEntityRepository::Instance().SavePlayerCoins(8, 1);
  }
  EXPECT_TRUE(SaveHealth::Saving());
}

// The data folder taken away while the game runs: SQLite writes on into the open file, which
// nobody will find again, so the write must count as failed, as on a full disk.
TEST_F(SaveHealthTest, ADataFolderMovedAwayStopsSavingAndSavesAgainWhenItIsBack) {
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  ASSERT_TRUE(SaveHealth::Saving());
  const std::filesystem::path away = folder().string() + "-lejos";
  std::filesystem::rename(folder(), away);
  players.SavePlayerCoins(7, 1);
  EXPECT_FALSE(SaveHealth::Saving());
  EXPECT_EQ(SaveHealth::Cause(), "la carpeta de la partida ya no está (se borró o se movió)");
  {
    SaveScope action;  // a scope's commit tells the same
    players.SavePlayerCoins(8, 1);
  }
  EXPECT_FALSE(SaveHealth::Saving());

  std::filesystem::rename(away, folder());
  players.SavePlayerCoins(9, 1);
  EXPECT_TRUE(SaveHealth::Saving());
}

TEST_F(SaveHealthTest, ADeletedDataFolderStopsSaving) {
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayer(PlayerEntityRepository::NewPlayer());
  std::filesystem::remove_all(folder());
  {
    SaveScope action;
    players.SavePlayerCoins(7, 1);
  }
  EXPECT_FALSE(SaveHealth::Saving());
  EXPECT_EQ(SaveHealth::Cause(), "la carpeta de la partida ya no está (se borró o se movió)");
  std::filesystem::create_directories(folder());  // for the fixture's own clean-up
}

}  // namespace
}  // namespace store_test
