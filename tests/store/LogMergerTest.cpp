// The store's worker merges a long log into the store file between saves, so that no save and
// no reconnect pays for it: after enough saves the file alone (its log thrown away, as a
// power cut right after the merge could leave it) holds them; a short log is left alone.
#include "store/LogMerger.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/PlayerEntityRepository.h"

namespace store_test {
namespace {

class LogMergerTest : public StoreTest {
 protected:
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
};

TEST_F(LogMergerTest, ALongLogIsMergedIntoTheFileByTheWorker) {
  saveCoinsUpTo(store::LogMerger::kMergeAtFrames + 20);
  EXPECT_GE(coinsInTheFileAlone(), store::LogMerger::kMergeAtFrames - 10);
}

TEST_F(LogMergerTest, AShortLogStaysInTheLogUntilTheStoreCloses) {
  PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer());
  closeStore();  // the file holds the new player's 500 coins
  saveCoinsUpTo(20);
  EXPECT_EQ(coinsInTheFileAlone(), 500);
}

TEST_F(LogMergerTest, AMergeAskedForBeforeTheReconnectLeavesTheFileUpToDate) {
  saveCoinsUpTo(30);
  store::LogMerger::RequestMerge();
  EXPECT_EQ(coinsInTheFileAlone(), 30);
}

}  // namespace
}  // namespace store_test
