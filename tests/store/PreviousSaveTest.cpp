// The previous save: kept at a clean start as one consistent file (the log merged in), put back
// in the save's place on request with the replaced save kept aside, and refused (changing
// nothing) when there is none or it is damaged.
#include "store/PreviousSave.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/PlayerEntityRepository.h"

namespace store_test {
namespace {

const host::Date kToday{2026, 12, 22};

class PreviousSaveTest : public StoreTest {
 protected:
  void saveCoins(int coins) {
    auto& players = PlayerEntityRepository::Instance();
    if (!players.GetPlayer(1)) players.SavePlayer(PlayerEntityRepository::NewPlayer());
    players.SavePlayerCoins(coins, 1);
  }
  int storedCoins() {
    const int coins = PlayerEntityRepository::Instance().GetPlayer(1)->Monedas;
    closeStore();
    return coins;
  }
};

TEST_F(PreviousSaveTest, KeepsTheSaveWithItsLogAndRestoresItKeepingTheReplacedOneAside) {
  saveCoins(321);
  // As after a kill: the last save sits only in the log.
  StoreTestAccess::ForgetStoreWithoutMerging();
  ASSERT_TRUE(std::filesystem::exists(logFile()));
  ASSERT_EQ(store::PreviousSave::Keep(), "");
  ASSERT_TRUE(store::PreviousSave::Exists());
  EXPECT_FALSE(std::filesystem::exists(folder() / "GameData-anterior-log.db"));
  {
    RawStore copy(store::PreviousSave::File());
    EXPECT_EQ(copy.IntegrityCheck(), "ok");
    EXPECT_NE(copy.Doc("Player", "1")->find("\"Monedas\":321"), std::string::npos);
  }

  saveCoins(5);
  closeStore();
  std::filesystem::path aside;
  ASSERT_EQ(store::PreviousSave::Restore(kToday, aside), "");
  EXPECT_EQ(aside, folder() / "GameData-antes-de-restaurar-2026-12-22.db");
  EXPECT_EQ(storedCoins(), 321);
  {
    RawStore replaced(aside);
    EXPECT_NE(replaced.Doc("Player", "1")->find("\"Monedas\":5"), std::string::npos);
  }
  // A second restore the same day gets a name of its own.
  ASSERT_EQ(store::PreviousSave::Restore(kToday, aside), "");
  EXPECT_EQ(aside, folder() / "GameData-antes-de-restaurar-2026-12-22-2.db");
}

// The start's copy is made beside play: the saves made while it is written go to the log and
// not into the copy, which holds the save as the start found it.
TEST_F(PreviousSaveTest, TheCopyMadeBesidePlayHoldsTheSaveAsTheStartFoundIt) {
  saveCoins(321);
  closeStore();
  store::PreviousSave::KeepInBackground();
  EXPECT_TRUE(store::PreviousSave::Exists());  // on its way: the pause screen offers it
  for (int coins = 1; coins <= 40; ++coins) saveCoins(coins);
  store::PreviousSave::WaitForCopy();
  EXPECT_EQ(storedCoins(), 40);
  EXPECT_FALSE(std::filesystem::exists(folder() / "GameData-anterior.db.nuevo"));
  RawStore copy(store::PreviousSave::File());
  EXPECT_EQ(copy.IntegrityCheck(), "ok");
  EXPECT_NE(copy.Doc("Player", "1")->find("\"Monedas\":321"), std::string::npos);
}

TEST_F(PreviousSaveTest, WithNoneOrADamagedOneNothingChanges) {
  saveCoins(77);
  closeStore();
  std::filesystem::path aside;
  EXPECT_EQ(store::PreviousSave::Restore(kToday, aside), "no hay ninguna partida anterior");
  writeFile(store::PreviousSave::File(), std::string(4096, 'x'));
  EXPECT_EQ(store::PreviousSave::Restore(kToday, aside), "la partida anterior está dañada");
  EXPECT_EQ(storedCoins(), 77);
  EXPECT_FALSE(std::filesystem::exists(folder() / "GameData-antes-de-restaurar-2026-12-22.db"));
}

TEST_F(PreviousSaveTest, AFolderInTheCopysPlaceIsToldWithItsCause) {
  saveCoins(12);
  std::filesystem::create_directories(store::PreviousSave::File() / "something");
  EXPECT_EQ(store::PreviousSave::Keep(),
            "no se pudo guardar la copia de la partida anterior: no se puede abrir el archivo de la partida (falta "
            "permiso, o hay una carpeta con su nombre)");
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0], "Error al guardar la copia de la partida anterior: no se pudo poner la copia en " +
                             store::PreviousSave::File().string() + ": Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(store::PreviousSave::File() / "something"));
  EXPECT_FALSE(std::filesystem::exists(folder() / "GameData-anterior.db.nuevo"));
}

}  // namespace
}  // namespace store_test
