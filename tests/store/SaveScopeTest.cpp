// One action, one commit: the writes made inside a SaveScope reach the save together or not at
// all. Kills are real (a forked child runs the action and SIGKILLs itself at a chosen store
// write through the store's own fault point); the parent then reopens the file.
#include "store/SaveScope.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "StoreFixture.h"
#include "store/AnimalRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"

namespace store_test {
namespace {

constexpr std::int32_t kPlayer = PlayerEntityRepository::DefaultPlayerId;
const CellPos kCell{3, -2, 0};

Parcela plantedPlot() {
  Parcela p(kCell);
  p.SetSemillaPlantada(Semilla(2, "Default"));
  p.Libre = false;
  return p;
}

class SaveScopeTest : public OpenStoreTest {
 protected:
  void SetUp() override {
    OpenStoreTest::SetUp();
    PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer());
    log_.clear();
  }

  // Runs `action` in a child that kills itself just before its `killAt`-th store write
  // (0: never); true when the child died of SIGKILL.
  bool runKilled(long killAt, const std::function<void()>& action) {
    closeStore();  // the child opens the file on its own, as a new run of the game would
    pid_t child = fork();
    if (child == 0) {
      store::StoreFaults::KillAtWrite(killAt);
      action();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  std::int32_t storedCoins() { return PlayerEntityRepository::Instance().GetPlayer(kPlayer)->Monedas; }
  bool plotStored() { return ParcelaRepository::Instance().GetParcela(kCell).has_value(); }

  PlayerEntityRepository& players = PlayerEntityRepository::Instance();
  ParcelaRepository& plots = ParcelaRepository::Instance();
};

// Pays 40 coins and plants the plot: two writes, then the commit (the third write point).
void payAndPlant(bool scoped) {
  auto steps = [] {
    PlayerEntityRepository::Instance().SavePlayerCoins(460, kPlayer);
    ParcelaRepository::Instance().SaveParcela(plantedPlot());
  };
  if (!scoped) return steps();
  store::SaveScope action;
  steps();
}

struct KillCase {
  const char* name;
  bool scoped;
  long killAt;
  bool coinsSaved;
  bool plotSaved;
};

class KilledActionTest : public SaveScopeTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledActionTest, LeavesTheSaveWhollyDoneOrWhollyUndone) {
  const KillCase& c = GetParam();
  ASSERT_TRUE(runKilled(c.killAt, [&] { payAndPlant(c.scoped); }));
  EXPECT_EQ(storedCoins() == 460, c.coinsSaved);
  EXPECT_EQ(plotStored(), c.plotSaved);
  closeStore();
  RawStore raw(storeFile());
  EXPECT_EQ(raw.IntegrityCheck(), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Kills, KilledActionTest,
    ::testing::Values(
        // Without a scope a kill between the two writes keeps the payment and loses the crop.
        KillCase{"UnscopedKilledAtThePlot", false, 2, true, false},
        KillCase{"ScopedKilledAtTheCoins", true, 1, false, false},
        KillCase{"ScopedKilledAtThePlot", true, 2, false, false},
        KillCase{"ScopedKilledAtTheCommit", true, 3, false, false}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// Killed at the first write after the action: the action is all there.
TEST_F(SaveScopeTest, AKillAfterTheCommitFindsTheWholeAction) {
  ASSERT_TRUE(runKilled(4, [] {
    payAndPlant(true);
    PlayerEntityRepository::Instance().SavePlayerAgua(7, kPlayer);
  }));
  EXPECT_EQ(storedCoins(), 460);
  EXPECT_TRUE(plotStored());
  EXPECT_EQ(players.GetPlayer(kPlayer)->Agua, 200);
}

TEST_F(SaveScopeTest, ANestedScopeJoinsTheOuterOneAndOnlyTheOuterOneCommits) {
  ASSERT_TRUE(runKilled(2, [] {
    store::SaveScope outer;
    {
      store::SaveScope inner;
      PlayerEntityRepository::Instance().SavePlayerCoins(460, kPlayer);
    }
    ParcelaRepository::Instance().SaveParcela(plantedPlot());  // killed here
  }));
  EXPECT_EQ(storedCoins(), 500);
  EXPECT_FALSE(plotStored());
}

TEST_F(SaveScopeTest, AFailedStepIsLoggedAndTheStepsAroundItAreStillCommitted) {
  store::StoreFaults::FailNext("Parcela.upsert");
  {
    store::SaveScope action;
    players.SavePlayerCoins(460, kPlayer);
    plots.SaveParcela(plantedPlot());
    players.SavePlayerAgua(195, kPlayer);
  }
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].rfind("Error al guardar la parcela: ", 0), 0u) << errors()[0];
  closeStore();
  EXPECT_EQ(storedCoins(), 460);
  EXPECT_EQ(players.GetPlayer(kPlayer)->Agua, 195);
  EXPECT_FALSE(plotStored());
}

TEST_F(SaveScopeTest, AFailedCommitSavesNoneOfTheActionAndSaysSo) {
  store::StoreFaults::FailNext("commit");
  {
    store::SaveScope action;
    players.SavePlayerCoins(460, kPlayer);
    plots.SaveParcela(plantedPlot());
  }
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].rfind("Error al guardar los cambios de la acción: ", 0), 0u) << errors()[0];
  closeStore();
  EXPECT_EQ(storedCoins(), 500);
  EXPECT_FALSE(plotStored());
}

TEST_F(SaveScopeTest, ReadsInsideTheScopeSeeItsOwnWritesAndNotificationsStillComeAtOnce) {
  std::int32_t announced = 0;
  players.OnMonedasChanged.Subscribe([&](std::int32_t v) { announced = v; });
  store::SaveScope action;
  players.SavePlayerCoins(460, kPlayer);
  EXPECT_EQ(announced, 460);
  EXPECT_EQ(storedCoins(), 460);
}

TEST_F(SaveScopeTest, TheReconnectAfter31AnimalSavesWaitsForTheCommit) {
  auto& animals = AnimalRepository::Instance();
  {
    store::SaveScope action;
    for (int i = 0; i < 31; ++i) animals.SaveAnimal(Animal(CellPos{i, 0, 0}, 1));
    EXPECT_EQ(countInfo("Base de datos reconectada correctamente."), 0);
    players.SavePlayerCoins(460, kPlayer);
  }
  EXPECT_EQ(countInfo("Base de datos reconectada correctamente."), 1);
  EXPECT_TRUE(errors().empty()) << errors().front();
  closeStore();
  EXPECT_EQ(storedCoins(), 460);
  EXPECT_TRUE(animals.GetAnimal(CellPos{30, 0, 0}).has_value());
}

TEST_F(SaveScopeTest, ClosingTheStoreInTheMiddleKeepsWhatWasWrittenSoFar) {
  {
    store::SaveScope action;
    players.SavePlayerCoins(460, kPlayer);
    DBConnection::CloseStore();
    plots.SaveParcela(plantedPlot());  // reopens the store and goes on
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
  closeStore();
  EXPECT_EQ(storedCoins(), 460);
  EXPECT_TRUE(plotStored());
}

TEST_F(SaveScopeTest, AScopeThatWritesNothingNeverOpensTheStore) {
  closeStore();
  {
    store::SaveScope action;
    EXPECT_TRUE(store::SaveScope::IsOpen());
  }
  EXPECT_FALSE(store::SaveScope::IsOpen());
  EXPECT_FALSE(StoreTestAccess::IsStoreOpen());
}

}  // namespace
}  // namespace store_test
