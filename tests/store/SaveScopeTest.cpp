// One action, one commit: the writes made inside a SaveScope reach the save together or not at
// all. Kills are real (a forked child runs the action and SIGKILLs itself at a chosen store
// write through the store's own fault point); the parent then reopens the file.
#include "store/SaveScope.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "StoreFixture.h"
#include "store/AnimalRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveHealth.h"
#include "store/StoreFaults.h"
#include "store/StoreTestAccess.h"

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
// Without a scope the coins' save is an action of its own: its write, its commit, then the plot.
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

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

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

INSTANTIATE_TEST_SUITE_P(Kills, KilledActionTest,
                         ::testing::Values(
                             // Without a scope a kill between the two writes keeps the payment and loses the crop.
                             KillCase{"UnscopedKilledAtThePlot", false, 3, true, false},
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

// An action of three steps (coins, plot, water) with a memory change registered before each
// step; each case makes one thing go wrong. The whole action is undone: nothing reaches the
// file, the memory changes are put back newest first, the counters hear the stored values
// again, the failure is logged as before, and the player is told once.
struct FailedActionCase {
  const char* name;
  std::function<void()> arm;  // what goes wrong (armed before the action)
  bool throws;                // the action itself is left by an exception
  const char* line;           // the one error line the failure writes
};

void PrintTo(const FailedActionCase& c, std::ostream* os) { *os << c.name; }

class FailedActionTest : public SaveScopeTest, public ::testing::WithParamInterface<FailedActionCase> {};

TEST_P(FailedActionTest, UndoesTheWholeActionInTheStoreAndInMemory) {
  const FailedActionCase& c = GetParam();
  std::vector<std::string> memory;
  std::vector<std::int32_t> coinsShown, waterShown;
  players.OnMonedasChanged.Subscribe([&](std::int32_t v) { coinsShown.push_back(v); });
  players.OnAguaChanged.Subscribe([&](std::int32_t v) { waterShown.push_back(v); });
  const std::uint64_t undoneBefore = store::SaveHealth::UndoneActions();
  c.arm();
  try {
    store::SaveScope action;
    auto change = [&](const char* what) {
      memory.push_back(what);
      store::SaveScope::OnUndo([&memory, what] {
        ASSERT_FALSE(memory.empty());
        EXPECT_EQ(memory.back(), what);  // newest first
        memory.pop_back();
      });
    };
    change("coins");
    players.SavePlayerCoins(460, kPlayer);
    change("plot");
    plots.SaveParcela(plantedPlot());
    change("water");
    players.SavePlayerAgua(195, kPlayer);
    if (c.throws) throw std::runtime_error("la acción se corta");
  } catch (const std::runtime_error&) {
  }
  store::StoreFaults::Clear();
  EXPECT_TRUE(memory.empty()) << memory.size() << " changes kept";
  EXPECT_EQ(coinsShown.back(), 500);
  EXPECT_EQ(waterShown.empty() ? 200 : waterShown.back(), 200);
  EXPECT_EQ(store::SaveHealth::UndoneActions(), undoneBefore + 1);
  if (c.line[0] == '\0') {
    EXPECT_TRUE(errors().empty()) << errors().front();
  } else {
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind(c.line, 0), 0u) << errors()[0];
  }
  closeStore();
  EXPECT_EQ(storedCoins(), 500);
  EXPECT_EQ(players.GetPlayer(kPlayer)->Agua, 200);
  EXPECT_FALSE(plotStored());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedActionTest,
    ::testing::Values(FailedActionCase{"TheCoinWrite", [] { store::StoreFaults::FailNext("Player.upsert"); }, false,
                                       "Error al guardar el jugador: "},
                      FailedActionCase{"ThePlotWrite", [] { store::StoreFaults::FailNext("Parcela.upsert"); }, false,
                                       "Error al guardar la parcela: "},
                      FailedActionCase{"TheWaterWrite", [] { store::StoreFaults::FailNext("Player.upsert", 1, 1); },
                                       false, "Error al guardar el jugador: "},
                      FailedActionCase{"TheWaterWriteOnAFullDisk",
                                       [] { store::StoreFaults::FailNext("Player.upsert", 1, 1, SQLITE_FULL); }, false,
                                       "Error al guardar el jugador: "},
                      // The water's save reads the player first; without it the save is skipped.
                      FailedActionCase{"TheReadOfTheWaterSave",
                                       [] { store::StoreFaults::FailNext("Player.find", 1, 1); }, false,
                                       "Error al obtener el jugador: "},
                      FailedActionCase{"TheCommitOnAFullDisk",
                                       [] { store::StoreFaults::FailNext("commit", 1, 0, SQLITE_FULL); }, false,
                                       "Error al guardar los cambios de la acción: "},
                      FailedActionCase{"AnExceptionLeavingTheAction", [] {}, true, ""}),
    [](const ::testing::TestParamInfo<FailedActionCase>& info) { return std::string(info.param.name); });

TEST_F(SaveScopeTest, AWholeActionKeepsItsMemoryChangesAndTellsNothing) {
  const std::uint64_t undoneBefore = store::SaveHealth::UndoneActions();
  bool undone = false;
  {
    store::SaveScope action;
    store::SaveScope::OnUndo([&] { undone = true; });
    players.SavePlayerCoins(460, kPlayer);
  }
  EXPECT_FALSE(undone);
  EXPECT_EQ(store::SaveHealth::UndoneActions(), undoneBefore);
  EXPECT_EQ(storedCoins(), 460);
}

TEST_F(SaveScopeTest, AFailureInANestedScopeUndoesTheOuterAction) {
  bool outerUndone = false;
  store::StoreFaults::FailNext("Parcela.upsert");
  {
    store::SaveScope outer;
    store::SaveScope::OnUndo([&] { outerUndone = true; });
    players.SavePlayerCoins(460, kPlayer);
    {
      store::SaveScope inner;
      plots.SaveParcela(plantedPlot());
    }
    EXPECT_TRUE(store::SaveScope::Failing());
    EXPECT_FALSE(outerUndone);  // only the outermost scope ends the action
  }
  EXPECT_TRUE(outerUndone);
  EXPECT_EQ(storedCoins(), 500);
}

// A lookup that tells its caller it failed leaves the decision to the caller: a loading plays
// on with what it could read and keeps the records it made.
TEST_F(SaveScopeTest, ALookupThatTellsItsCallerOfTheFailureDoesNotUndoTheAction) {
  store::StoreFaults::FailNext("Parcela.find");
  {
    store::SaveScope loading;
    EXPECT_TRUE(plots.TryGetParcela(kCell).failed());
    EXPECT_FALSE(store::SaveScope::Failing());
    players.SavePlayerCoins(460, kPlayer);
  }
  EXPECT_EQ(storedCoins(), 460);
}

// SQLite gives a transaction up after some failed writes (a full disk): the rest of the action
// must not then reach the file one write at a time.
TEST_F(SaveScopeTest, AnActionWhoseTransactionSQLiteGaveUpWritesNothingMore) {
  {
    store::SaveScope action;
    players.SavePlayerCoins(460, kPlayer);
    ASSERT_TRUE(StoreTestAccess::Execute("ROLLBACK"));  // as SQLite does after such a failure
    plots.SaveParcela(plantedPlot());
    players.SavePlayerAgua(195, kPlayer);
  }
  closeStore();
  EXPECT_EQ(storedCoins(), 500);
  EXPECT_FALSE(plotStored());
  EXPECT_EQ(players.GetPlayer(kPlayer)->Agua, 200);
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
  DBConnection::WaitForReconnect();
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
