// DBConnection::CopyStoreTo, the save copy of a recording: the copy holds every save, those still
// in the log too, it is a store the game opens, the store is closed afterwards as before, the
// copy's name is only ever data, and a copy that cannot be made says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "StoreFixture.h"
#include "host/DataFolder.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"

namespace store_test {
namespace {

namespace fs = std::filesystem;

class StoreCopyTest : public StoreTest {};

TEST_F(StoreCopyTest, HoldsEverySaveIncludingThoseStillInTheLogAndClosesTheStore) {
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  PlayerEntityRepository::Instance().SavePlayerCoins(777, 1);
  ASSERT_TRUE(fs::exists(logFile())) << "the save is still in the log";
  // A name SQL would choke on if it were spliced into the statement: it is bound.
  const fs::path copyFolder = folder() / "copia 'de' \"prueba\"";
  fs::create_directories(copyFolder);
  std::string error;
  ASSERT_TRUE(DBConnection::CopyStoreTo(copyFolder / "GameData.db", error)) << error;
  EXPECT_FALSE(fs::exists(logFile())) << "the store was closed, its log merged";

  host::setDataFolder(copyFolder);
  StoreTestAccess::ResetClassState();
  const ReadResult<Player> copied = PlayerEntityRepository::Instance().TryGetPlayer(1);
  ASSERT_TRUE(copied.found());
  EXPECT_EQ(copied.record->Monedas, 777);
}

TEST_F(StoreCopyTest, ACopyThatCannotBeWrittenSaysWhy) {
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  std::string error;
  EXPECT_FALSE(DBConnection::CopyStoreTo(folder() / "no-such-folder" / "GameData.db", error));
  EXPECT_FALSE(error.empty());
  // VACUUM INTO never writes over a file that is there.
  const fs::path taken = folder() / "taken.db";
  { std::FILE* f = std::fopen(taken.string().c_str(), "w"); std::fputs("not a copy", f); std::fclose(f); }
  error.clear();
  EXPECT_FALSE(DBConnection::CopyStoreTo(taken, error));
  EXPECT_FALSE(error.empty());
  char kept[32] = {};
  std::FILE* f = std::fopen(taken.string().c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(std::fgets(kept, sizeof kept, f), nullptr);
  std::fclose(f);
  EXPECT_STREQ(kept, "not a copy");
  PlayerEntityRepository::Instance().GetOrCreatePlayer();  // the store opens again afterwards
  EXPECT_TRUE(errors().empty());
}

TEST_F(StoreCopyTest, AStoreThatCannotBeOpenedIsNotCopied) {
  { std::FILE* f = std::fopen(storeFile().string().c_str(), "w"); std::fputs("this is no database at all, just text", f); std::fclose(f); }
  std::string error;
  EXPECT_FALSE(DBConnection::CopyStoreTo(folder() / "copy.db", error));
  EXPECT_NE(error.find("not a database"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(folder() / "copy.db"));
}

}  // namespace
}  // namespace store_test
