// The store's worker merges a long log into the store file between saves, so that no save and
// no reconnect pays for it: after enough saves the file alone (its log thrown away, as a
// power cut right after the merge could leave it) holds them; a short log is left alone.
#include "store/LogMerger.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "StoreFixture.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

namespace store_test {
namespace {

class LogMergerTest : public StoreTest {
 protected:
  void SetUp() override {
    // Where SQLite is built without threads (the browser's), there is no worker: SQLite merges
    // its own log, as the store's other tests show.
    if (sqlite3_threadsafe() == 0) GTEST_SKIP() << "this SQLite has no threads, so no worker";
    StoreTest::SetUp();
  }

  // One commit of one log page each.
  void saveCoinsUpTo(int last) {
    auto& players = PlayerEntityRepository::Instance();
    if (!players.GetPlayer(1)) players.SavePlayer(PlayerEntityRepository::NewPlayer());
    for (int coins = 1; coins <= last; ++coins) players.SavePlayerCoins(coins, 1);
  }
  // The coins the store file holds without its log.
  int coinsInTheFileAlone() {
    store::LogMerger::WaitUntilIdle();
    StoreTestAccess::ForgetStoreWithoutMerging();
    std::filesystem::remove(logFile());
    RawStore file(folder() / "GameData.db");
    const std::optional<std::string> doc = file.Doc("Player", "1");
    if (!doc) return -1;
    const std::size_t at = doc->find("\"Monedas\":");
    return at == std::string::npos ? -1 : std::stoi(doc->substr(at + 10));
  }
  // The log file's header: its checkpoint number and salts change each time the log starts again.
  std::string logHeader() {
    std::ifstream in(logFile(), std::ios::binary);
    std::string header(32, '\0');
    in.read(header.data(), 32);
    return in ? header : std::string();
  }
};

TEST_F(LogMergerTest, ALongLogIsMergedIntoTheFileByTheWorker) {
  saveCoinsUpTo(store::LogMerger::kMergeAtFrames + 20);
  // Some of the log's first pages are no coin save (the new player's, the worker's own first
  // page, and those of the first commits that wrote more than one).
  EXPECT_GE(coinsInTheFileAlone(), store::LogMerger::kMergeAtFrames - 20);
}

TEST_F(LogMergerTest, AShortLogStaysInTheLogUntilTheStoreCloses) {
  PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer());
  closeStore();  // the file holds the new player's 500 coins
  saveCoinsUpTo(20);
  EXPECT_EQ(coinsInTheFileAlone(), 500);
}

TEST_F(LogMergerTest, AMergeAskedForLeavesTheFileUpToDate) {
  saveCoinsUpTo(30);
  store::LogMerger::RequestMerge();
  EXPECT_EQ(coinsInTheFileAlone(), 30);
}

TEST_F(LogMergerTest, AMergeAskedForDuringAnActionRunsOnceItIsCommitted) {
  saveCoinsUpTo(5);
  {
    store::SaveScope action;
    PlayerEntityRepository::Instance().SavePlayerCoins(40, 1);
    store::LogMerger::RequestMerge();
    store::LogMerger::WaitUntilIdle();  // put off while the action's transaction is open
  }
  EXPECT_EQ(coinsInTheFileAlone(), 40);
}

// The first write to a log that starts again syncs its new header: the worker makes it, so
// that no save waits for the disk.
TEST_F(LogMergerTest, AfterAWholeMergeTheWorkerStartsTheLogAgainBeforeTheNextSave) {
  saveCoinsUpTo(30);
  const std::string before = logHeader();
  ASSERT_FALSE(before.empty());
  store::LogMerger::RequestMerge();
  store::LogMerger::WaitUntilIdle();
  EXPECT_NE(logHeader(), before);
}

TEST_F(LogMergerTest, ANewConnectionsEmptyLogIsStartedByTheWorker) {
  PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer());
  closeStore();  // merges the log and removes it
  // A read opens the store again.
  ASSERT_TRUE(PlayerEntityRepository::Instance().GetPlayer(1).has_value());
  store::LogMerger::WaitUntilIdle();
  EXPECT_FALSE(logHeader().empty()) << "no save was made, yet the log has its header";
  EXPECT_EQ(PlayerEntityRepository::Instance().GetPlayer(1)->Monedas, 500);
}

}  // namespace
}  // namespace store_test
