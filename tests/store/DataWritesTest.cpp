// The store tells the host after every commit (host::noteDataWritten), which is when the
// browser copies the save out of memory into its storage: a commit it did not hear of would be
// lost on a reload, and a read it took for a write would copy for nothing every frame.
#include <gtest/gtest.h>

#include "host/DataFolder.h"
#include "store/DBConnection.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace {

class DataWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestAccess::ResetClassState();
    PlayerEntityRepository::Instance().GetOrCreatePlayer();
  }
  void TearDown() override { StoreTestAccess::ResetClassState(); }
  testing_support::TempDataFolder data_;
};

TEST_F(DataWritesTest, EverySaveIsHeardAndReadsAreNot) {
  const std::uint64_t before = host::dataWrites();
  PlayerEntityRepository::Instance().SavePlayerCoins(480, 1);
  const std::uint64_t afterSave = host::dataWrites();
  EXPECT_GT(afterSave, before);
  ASSERT_TRUE(PlayerEntityRepository::Instance().GetPlayer(1).has_value());
  EXPECT_EQ(host::dataWrites(), afterSave) << "a read is no write";
}

TEST_F(DataWritesTest, AnActionsWritesAreHeardWhenItsScopeCommits) {
  std::uint64_t inside = 0;
  const std::uint64_t before = host::dataWrites();
  {
    store::SaveScope scope;
    PlayerEntityRepository::Instance().SavePlayerCoins(470, 1);
    PlayerEntityRepository::Instance().SavePlayerCoins(460, 1);
    inside = host::dataWrites();
  }
  EXPECT_EQ(inside, before) << "nothing is committed before the scope ends";
  EXPECT_GT(host::dataWrites(), before);
}

TEST_F(DataWritesTest, ClosingTheStoreIsHeardToo) {
  PlayerEntityRepository::Instance().SavePlayerCoins(450, 1);
  const std::uint64_t before = host::dataWrites();
  DBConnection::CloseStore();  // merges the log into the store file
  EXPECT_GT(host::dataWrites(), before);
}

}  // namespace
