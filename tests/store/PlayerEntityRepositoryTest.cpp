// The player's record: creation, single-value saves and their notifications, failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "StoreFixture.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"
#include "support/CaseNames.h"

namespace store_test {
namespace {

using store::StoreFaults;

// Drives PlayerEntityRepository against an open store and checks the stored record, the
// notifications raised and the log lines written. The tests share the singleton repository, and
// most begin with created(), so that the log afterwards holds just the lines of the action under
// test. Two tables of cases feed the parameterized suites: one row per single-value save, and one
// row per store step made to fail through StoreFaults. Tests that plant a raw document close the
// store first, write through RawStore, and let the next repository call open the store again.
class PlayerRepositoryTest : public OpenStoreTest {
 protected:
  PlayerEntityRepository& players = PlayerEntityRepository::Instance();

  // Creating the player writes an info line, so the log is cleared after creation and not before.
  // The read that follows adds no line when it succeeds, which lets callers expect an empty log.
  Player created() {
    players.GetOrCreatePlayer();
    log_.clear();
    return *players.GetPlayer(1);
  }
};

TEST_F(PlayerRepositoryTest, FirstStartCreatesThePlayerWithTheStartingValues) {
  // Both listeners append to one vector, so finding it empty later proves that creation sets coins
  // and water without raising either notification.
  std::vector<int> heard;
  players.OnMonedasChanged.Subscribe([&](int v) { heard.push_back(v); });
  players.OnAguaChanged.Subscribe([&](int v) { heard.push_back(v); });
  std::optional<Player> p = players.GetOrCreatePlayer();
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->Id, 1);
  EXPECT_EQ(p->Agua, 200);
  EXPECT_EQ(p->Monedas, 500);
  EXPECT_EQ(p->PiezasDes, 1);
  EXPECT_EQ(p->Tiempo, 43200.0f);
  EXPECT_EQ(p->CooldownBarco, 300.0f);
  EXPECT_EQ(p->CooldownMina, 300.0f);
  EXPECT_EQ(p->CooldownPozo, 0.0f);
  EXPECT_EQ(p->Level, 1);
  EXPECT_EQ(p->Experience, 0);
  EXPECT_EQ(p->NivelAgua + p->NivelMina + p->NivelBarco + p->DiaActualRacha, 0);
  EXPECT_FALSE(p->UltimaConexion.has_value());
  // This info line goes with a completed save, so counting it counts writes: one here, for the new
  // record.
  EXPECT_EQ(countInfo("Accedido a Player"), 1);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(players.GetPlayer(1), p);

  log_.clear();
  EXPECT_EQ(players.GetOrCreatePlayer(), p);  // found: not saved again
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PlayerRepositoryTest, EachReadIsAFreshCopy) {
  Player first = created();
  // The change stays in the returned object. A caller has to use one of the save methods to make a
  // new value last.
  first.Monedas = 1;
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 500);
}

TEST_F(PlayerRepositoryTest, CoinsReachEveryListenerInOrderBeforeTheWrite) {
  Player before = created();
  // Saved after `before` was taken, so the expected record differs from it in two fields. The coin
  // save below must keep this 150 and not bring back the starting 200.
  players.SavePlayerAgua(150, 1);
  std::vector<std::string> calls;
  players.OnMonedasChanged.Subscribe([&](int v) {
    // The listener reads the store from inside the notification and still finds 500 while it is
    // handed 750. Listeners must therefore use the value they are given, because the write comes
    // after them.
    calls.push_back("a" + std::to_string(v) + " stored " + std::to_string(players.GetPlayer(1)->Monedas));
  });
  players.OnMonedasChanged.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  players.SavePlayerCoins(750, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a750 stored 500", "b750"}));
  Player after = *players.GetPlayer(1);
  Player expected = before;
  expected.Agua = 150;
  expected.Monedas = 750;
  EXPECT_EQ(after, expected);
}

TEST_F(PlayerRepositoryTest, AnOlderCopyNeverOverwritesOtherFields) {
  Player stale = created();
  players.SavePlayerExperience(40, 1);
  // The stale copy supplies just the number, 500 + 10 = 510. The save reads the current record and
  // changes one field in it, so the 40 experience points stored in between survive.
  players.SavePlayerCoins(stale.Monedas + 10, 1);
  EXPECT_EQ(players.GetPlayer(1)->Experience, 40);
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 510);
}

// One row per save method. The player id is a parameter of `save`, so the same row serves both the
// player who exists (1) and the one who does not (2).
struct SingleValueSave {
  const char* name;
  void (*save)(PlayerEntityRepository&, int playerId);
  bool (*isSet)(const Player&);
  ChangeNotification PlayerEntityRepository::*notification;  // nullptr: raises none
  int notified;
};

// GoogleTest finds this function by argument-dependent lookup and uses it in failure messages.
// Without it, the struct would be printed as raw bytes.
void PrintTo(const SingleValueSave& c, std::ostream* os) { *os << c.name; }

class SingleValueSaveTest : public PlayerRepositoryTest, public ::testing::WithParamInterface<SingleValueSave> {};

// The lambdas hold `heard` by reference, so the vector must stay alive for as long as these
// notifications can fire.
std::vector<int> listenToAll(PlayerEntityRepository& r, std::vector<std::string>& heard) {
  r.OnMonedasChanged.Subscribe([&](int v) { heard.push_back("Monedas " + std::to_string(v)); });
  r.OnAguaChanged.Subscribe([&](int v) { heard.push_back("Agua " + std::to_string(v)); });
  r.OnExperienciaChanged.Subscribe([&](int v) { heard.push_back("Experiencia " + std::to_string(v)); });
  r.OnNivelChanged.Subscribe([&](int v) { heard.push_back("Nivel " + std::to_string(v)); });
  return {};
}

TEST_P(SingleValueSaveTest, SetsOnlyItsFieldAndRaisesOnlyItsNotification) {
  Player before = created();
  std::vector<std::string> heard;
  listenToAll(players, heard);
  GetParam().save(players, 1);
  Player after = *players.GetPlayer(1);
  EXPECT_TRUE(GetParam().isSet(after));
  // Exactly one info line means the save wrote the record once.
  EXPECT_EQ(infos(), std::vector<std::string>{"Accedido a Player"});
  // Each listener puts its own label before the number, so the check looks at the ending: the
  // Coins row gives "Monedas 750", which ends with " 750". The leading space keeps a longer number
  // such as 1750 from matching. The size is asserted first because heard[0] needs an element.
  if (GetParam().notification) {
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].ends_with(" " + std::to_string(GetParam().notified))) << heard[0];
  } else {
    EXPECT_TRUE(heard.empty());
  }
}

TEST_P(SingleValueSaveTest, ForAPlayerWithNoRecordDoesNothing) {
  created();
  std::vector<std::string> heard;
  listenToAll(players, heard);
  // Player 2 was never created. The save finds no record and returns before notifying or writing,
  // so it neither logs nor creates a player.
  GetParam().save(players, 2);
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(players.GetPlayer(2).has_value());
}

// The floats are compared with ==, so the stored form has to give back the same float exactly,
// including 0.1f and 1e-7f, which have no exact binary value. The negative cooldown must be kept
// as given, without clamping. Streak sets two fields in one save. The last argument turns each
// row's name into the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Saves, SingleValueSaveTest,
    ::testing::Values(
        SingleValueSave{"Coins", [](PlayerEntityRepository& r, int id) { r.SavePlayerCoins(750, id); },
                        [](const Player& p) { return p.Monedas == 750; }, &PlayerEntityRepository::OnMonedasChanged, 750},
        SingleValueSave{"Agua", [](PlayerEntityRepository& r, int id) { r.SavePlayerAgua(35, id); },
                        [](const Player& p) { return p.Agua == 35; }, &PlayerEntityRepository::OnAguaChanged, 35},
        SingleValueSave{"Experience", [](PlayerEntityRepository& r, int id) { r.SavePlayerExperience(90, id); },
                        [](const Player& p) { return p.Experience == 90; }, &PlayerEntityRepository::OnExperienciaChanged, 90},
        SingleValueSave{"Level", [](PlayerEntityRepository& r, int id) { r.SavePlayerLevel(4, id); },
                        [](const Player& p) { return p.Level == 4; }, &PlayerEntityRepository::OnNivelChanged, 4},
        SingleValueSave{"Tiempo", [](PlayerEntityRepository& r, int id) { r.SavePlayerTiempo(0.1f, id); },
                        [](const Player& p) { return p.Tiempo == 0.1f; }, nullptr, 0},
        SingleValueSave{"WaterLevel", [](PlayerEntityRepository& r, int id) { r.SavePlayerWaterLevel(2, id); },
                        [](const Player& p) { return p.NivelAgua == 2; }, nullptr, 0},
        SingleValueSave{"MinaLevel", [](PlayerEntityRepository& r, int id) { r.SavePlayerMinaLevel(3, id); },
                        [](const Player& p) { return p.NivelMina == 3; }, nullptr, 0},
        SingleValueSave{"BarcoLevel", [](PlayerEntityRepository& r, int id) { r.SavePlayerBarcoLevel(1, id); },
                        [](const Player& p) { return p.NivelBarco == 1; }, nullptr, 0},
        SingleValueSave{"CooldownPozo", [](PlayerEntityRepository& r, int id) { r.SaveCooldownPozo(12.25f, id); },
                        [](const Player& p) { return p.CooldownPozo == 12.25f; }, nullptr, 0},
        SingleValueSave{"CooldownMina", [](PlayerEntityRepository& r, int id) { r.SaveCooldownMina(1e-7f, id); },
                        [](const Player& p) { return p.CooldownMina == 1e-7f; }, nullptr, 0},
        SingleValueSave{"CooldownBarco", [](PlayerEntityRepository& r, int id) { r.SaveCooldownBarco(-3.5f, id); },
                        [](const Player& p) { return p.CooldownBarco == -3.5f; }, nullptr, 0},
        SingleValueSave{"Streak", [](PlayerEntityRepository& r, int id) { r.SaveStreak("2024-05-01", 3, id); },
                        [](const Player& p) { return p.UltimaConexion == "2024-05-01" && p.DiaActualRacha == 3; },
                        nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerRepositoryTest, TokensHaveNoLowerBound) {
  created();
  // The argument is a change, not a new total: 1 - 1 - 1 = -1. Two info lines below confirm that
  // the second step, from 0 to -1, is written too.
  players.addPiezasDes(-1);
  players.addPiezasDes(-1);
  EXPECT_EQ(players.GetPlayer(1)->PiezasDes, -1);
  EXPECT_EQ(countInfo("Accedido a Player"), 2);
}

TEST_F(PlayerRepositoryTest, TokensForAMissingPlayerWriteAnUnexpectedError) {
  // No player has been created here. Unlike the single-value saves, which quietly do nothing, this
  // call logs an error; the exception does not reach the caller.
  players.addPiezasDes(1);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(errors()[0].starts_with("Error inesperado: ")) << errors()[0];
  EXPECT_FALSE(players.GetPlayer(1).has_value());
}

TEST_F(PlayerRepositoryTest, DeleteThenGetOrCreateStartsAgain) {
  created();
  players.SavePlayerCoins(3, 1);
  players.DeletePlayer(1);
  EXPECT_FALSE(players.GetPlayer(1).has_value());
  // With the record gone, the creation path runs again and the 3 coins saved earlier do not come
  // back.
  EXPECT_EQ(players.GetOrCreatePlayer(), PlayerEntityRepository::NewPlayer());
}

TEST_F(PlayerRepositoryTest, AFailingListenerStopsTheWrite) {
  created();
  // Listeners run before the write, so an exception from one abandons the save: the level stays 1
  // and no info line appears. The repository catches the exception and logs its text.
  players.OnNivelChanged.Subscribe([](int) { throw std::runtime_error("pantalla rota"); });
  players.SavePlayerLevel(9, 1);
  EXPECT_EQ(errors(), std::vector<std::string>{"Error inesperado: pantalla rota"});
  EXPECT_EQ(players.GetPlayer(1)->Level, 1);
  EXPECT_EQ(countInfo("Accedido a Player"), 0);
}

TEST_F(PlayerRepositoryTest, AValueJsonCannotHoldIsRefusedAndTheSaveKept) {
  created();
  // JSON has no way to write NaN. The record is refused before it reaches the store, so the
  // earlier 43200 remains.
  players.SavePlayerTiempo(std::numeric_limits<float>::quiet_NaN(), 1);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(errors()[0].starts_with("Error inesperado: ")) << errors()[0];
  EXPECT_EQ(players.GetPlayer(1)->Tiempo, 43200.0f);
}

struct PlayerStoreFailure {
  const char* name;  // the operation, and the step that fails when it could be another
  const char* step;
  void (*run)(PlayerEntityRepository&);
  // Just the start of the expected error; the test appends the provoked fault's text and the step
  // name.
  const char* line;
};

void PrintTo(const PlayerStoreFailure& c, std::ostream* os) { *os << c.name; }

class PlayerStoreFailureTest : public PlayerRepositoryTest,
                               public ::testing::WithParamInterface<PlayerStoreFailure> {};

TEST_P(PlayerStoreFailureTest, WritesTheOperationsLineAndChangesNothing) {
  created();
  // 640 differs both from the starting 500 and from the 1 that some rows try to store, so the last
  // check can tell an untouched record from a reset or overwritten one.
  players.SavePlayerCoins(640, 1);
  log_.clear();
  // Armed after the setup, because created() and the coin save go through the same steps and would
  // use up the fault. It strikes once, so the read at the end succeeds.
  StoreFaults::FailNext(GetParam().step);
  GetParam().run(players);
  EXPECT_EQ(errors(), std::vector<std::string>{std::string(GetParam().line) + "fallo provocado en el paso " +
                                               GetParam().step});
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 640);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PlayerStoreFailureTest,
    ::testing::Values(
        PlayerStoreFailure{"GetPlayer_find", "Player.find", [](PlayerEntityRepository& r) { EXPECT_FALSE(r.GetPlayer(1)); },
                           "Error al obtener el jugador: "},
        PlayerStoreFailure{"SavePlayerCoins_upsert", "Player.upsert", [](PlayerEntityRepository& r) { r.SavePlayerCoins(1, 1); },
                           "Error al guardar el jugador: "},
        PlayerStoreFailure{"DeletePlayer_delete", "Player.delete", [](PlayerEntityRepository& r) { r.DeletePlayer(1); },
                           "Error al eliminar el jugador: "},
        // A single-value save whose read fails stops there.
        PlayerStoreFailure{"SavePlayerCoins_find", "Player.find", [](PlayerEntityRepository& r) { r.SavePlayerCoins(1, 1); },
                           "Error al obtener el jugador: "}),
    testing_support::ByName());

// The mended fault: a read that failed is not "no player", so the real save is never replaced.
TEST_F(PlayerRepositoryTest, GetOrCreateAfterAFailedReadHandsOutANewPlayerButKeepsTheSave) {
  created();
  players.SavePlayerCoins(9000, 1);
  log_.clear();
  StoreFaults::FailNext("Player.find");
  std::optional<Player> p = players.GetOrCreatePlayer();
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(*p, PlayerEntityRepository::NewPlayer());
  EXPECT_EQ(errors(), std::vector<std::string>{"Error al obtener el jugador: fallo provocado en el paso Player.find"});
  // The new player is handed out but not saved. Writing it would replace the 9000 coins, which the
  // next read, with the fault used up, still finds.
  EXPECT_EQ(countInfo("Accedido a Player"), 0);
  EXPECT_EQ(players.GetPlayer(1)->Monedas, 9000);
}

TEST_F(PlayerRepositoryTest, ADamagedRecordIsAFailedReadAndIsNotReplaced) {
  created();
  // RawStore opens the same file, so the repository's store is closed first. The inner block ends
  // the raw access before the repository uses the file again.
  closeStore();
  const std::string damaged = R"({"Id":1,"Agua":"mucha","Monedas":9000})";
  {
    RawStore raw(storeFile());
    raw.Put("Player", "1", damaged);
  }
  ReadResult<Player> read = players.TryGetPlayer(1);
  EXPECT_TRUE(read.failed());
  EXPECT_FALSE(read.record.has_value());
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(errors()[0].starts_with("Error al obtener el jugador: documento dañado en Player")) << errors()[0];
  // GetOrCreatePlayer and SavePlayerCoins both read first and stop at the failed read. The
  // document is compared as text at the end to show that neither of them rewrote it.
  EXPECT_EQ(players.GetOrCreatePlayer(), PlayerEntityRepository::NewPlayer());
  players.SavePlayerCoins(1, 1);
  closeStore();
  RawStore raw(storeFile());
  EXPECT_EQ(raw.Doc("Player", "1"), damaged);
}

TEST_F(PlayerRepositoryTest, TellsAbsentFromFoundFromFailed) {
  // Has to come before created(), while the store still has no player.
  EXPECT_TRUE(players.TryGetPlayer(1).absent());
  created();
  EXPECT_TRUE(players.TryGetPlayer(1).found());
  StoreFaults::FailNext("Player.find");
  EXPECT_TRUE(players.TryGetPlayer(1).failed());
}

TEST_F(PlayerRepositoryTest, AnOlderSaveWithMissingFieldsStillLoads) {
  created();
  closeStore();
  {
    RawStore raw(storeFile());
    raw.Put("Player", "1", R"({"Id":1,"Monedas":12,"UltimaConexion":"2024-01-02"})");
  }
  std::optional<Player> p = players.GetPlayer(1);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->Monedas, 12);
  // A missing number loads as 0, not as the starting value of 200.
  EXPECT_EQ(p->Agua, 0);
  EXPECT_EQ(p->UltimaConexion, "2024-01-02");
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace store_test
