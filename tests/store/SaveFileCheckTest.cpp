// The start-up check: an unreadable save is moved aside with its log, a sound one is kept,
// a missing one is a first start.
#include "store/SaveFileCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/Log.h"
#include "store/AvisoPendiente.h"
#include "store/DBConnection.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Every run of the check gets this fixed day, so the dated names can be compared literally: year
// 2026, month 12, day 22 becomes "2026-12-22" in the file name.
const host::Date kToday{2026, 12, 22};

// Binary mode keeps the comparison exact. A missing file gives an empty string, as an empty one
// does, so a match with non-empty text also proves that the file exists.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the file or replaces its whole content. The stream closes on return, so the bytes are in
// the file before the check runs.
void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// GoogleTest builds a new fixture for each test, so no save or captured log line carries over.
// Members are destroyed in reverse order: log_ goes before data_.
class SaveFileCheckTest : public ::testing::Test {
 protected:
  fs::path folder() const { return data_.path(); }
  testing_support::TempDataFolder data_;
  host::LogCapture log_;
};

TEST_F(SaveFileCheckTest, NoFileIsAFirstStart) {
  SaveFileCheck check = SaveFileCheck::Run(kToday);
  EXPECT_EQ(check.outcome, SaveFileCheck::Outcome::NoSave);
  EXPECT_TRUE(check.PlayerMessage().empty());
  EXPECT_FALSE(fs::exists(DBConnection::StoreFilePath()));
}

TEST_F(SaveFileCheckTest, ASoundSaveStaysAndStillHoldsThePlayer) {
  PlayerEntityRepository::Instance().SavePlayerCoins(0, 1);  // no player yet: nothing
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  PlayerEntityRepository::Instance().SavePlayerCoins(777, 1);
  DBConnection::CloseStore();
  SaveFileCheck check = SaveFileCheck::Run(kToday);
  EXPECT_EQ(check.outcome, SaveFileCheck::Outcome::Sound);
  // GetPlayer rather than GetOrCreatePlayer: a lost player must show up as no value, not be hidden
  // by a new one.
  auto player = PlayerEntityRepository::Instance().GetPlayer(1);
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(player->Monedas, 777);
}

struct Damage {
  const char* name;
  // A plain function pointer, so only lambdas without captures fit. It gets the full bytes of a
  // sound save and returns the bytes that take its place.
  std::string (*make)(const std::string& good);
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
// struct's raw bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedSaveTest : public SaveFileCheckTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveTest, IsMovedAsideWithItsLogAndANewFarmBegins) {
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // Closed first, so that the bytes are read and then overwritten with no connection open on the
  // file. The stand-alone log is written after this, as the store uses that same path itself.
  DBConnection::CloseStore();
  const std::string damaged = GetParam().make(readAll(DBConnection::StoreFilePath()));
  writeAll(DBConnection::StoreFilePath(), damaged);
  writeAll(DBConnection::LogFilePath(), "log bytes");

  SaveFileCheck check = SaveFileCheck::Run(kToday);
  ASSERT_EQ(check.outcome, SaveFileCheck::Outcome::MovedAside) << check.problem;
  EXPECT_EQ(check.movedTo, folder() / "GameData-ilegible-2026-12-22.db");
  EXPECT_EQ(check.movedLogTo, folder() / "GameData-ilegible-2026-12-22-log.db");
  EXPECT_EQ(readAll(check.movedTo), damaged);  // kept byte for byte
  EXPECT_EQ(readAll(check.movedLogTo), "log bytes");
  EXPECT_FALSE(fs::exists(DBConnection::LogFilePath()));
  EXPECT_FALSE(fs::exists(SaveFileCheck::NewFarmFile()));
  EXPECT_NE(check.PlayerMessage().find(check.movedTo.string()), std::string::npos);

  // In the save's place, a new farm that holds only the notice of the move.
  EXPECT_TRUE(check.noticeKept);
  EXPECT_EQ(store::AvisoPendiente::Read(), check.PlayerMessage());
  auto player = PlayerEntityRepository::Instance().GetOrCreatePlayer();
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(player->Monedas, 500);
  // GetPlayer creates nothing, so a value here shows that the new player was really stored, under
  // id 1.
  EXPECT_TRUE(PlayerEntityRepository::Instance().GetPlayer(1).has_value());
}

// The cases fail at different depths. "Garbage" and "Text" lack SQLite's header; "Truncated" keeps
// it but loses half the file; "HeaderOnly" keeps exactly the 100 bytes of the header, less than
// one whole page. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    ::testing::Values(
        Damage{"Garbage", [](const std::string&) { return std::string(5000, '\x5a'); }},
        Damage{"Text", [](const std::string&) { return std::string("mi granja\n"); }},
        Damage{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        Damage{"HeaderOnly", [](const std::string& good) { return good.substr(0, 100); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileCheckTest, AStartKilledBeforeTheNewFarmWasInPlaceIsFinishedByTheNext) {
  writeAll(DBConnection::StoreFilePath(), std::string(4096, 'x'));
  const SaveFileCheck moved = SaveFileCheck::Run(kToday);
  ASSERT_EQ(moved.outcome, SaveFileCheck::Outcome::MovedAside);
  // As the kill left it: the unreadable save aside, the new farm not yet renamed.
  fs::rename(DBConnection::StoreFilePath(), SaveFileCheck::NewFarmFile());

  // The save's own path is empty now, yet the outcome must be Sound and not NoSave: the waiting
  // new farm is renamed into place, and the notice stored inside it comes along.
  const SaveFileCheck next = SaveFileCheck::Run(kToday);
  EXPECT_EQ(next.outcome, SaveFileCheck::Outcome::Sound) << next.problem;
  EXPECT_FALSE(fs::exists(SaveFileCheck::NewFarmFile()));
  EXPECT_EQ(store::AvisoPendiente::Read(), moved.PlayerMessage());
  EXPECT_EQ(readAll(moved.movedTo), std::string(4096, 'x'));
}

TEST_F(SaveFileCheckTest, AnUnusedNewFarmBesideASoundSaveIsRemoved) {
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  PlayerEntityRepository::Instance().SavePlayerCoins(77, 1);
  DBConnection::CloseStore();
  writeAll(SaveFileCheck::NewFarmFile(), "a new farm a kill left before the save was moved");
  EXPECT_EQ(SaveFileCheck::Run(kToday).outcome, SaveFileCheck::Outcome::Sound);
  EXPECT_FALSE(fs::exists(SaveFileCheck::NewFarmFile()));
  // A new player starts with 500 coins, so 77 proves that the old save was kept and not replaced
  // by the leftover.
  EXPECT_EQ(PlayerEntityRepository::Instance().GetPlayer(1)->Monedas, 77);
}

TEST_F(SaveFileCheckTest, ASecondDamagedSaveOnTheSameDayGetsItsOwnName) {
  writeAll(folder() / "GameData-ilegible-2026-12-22.db", "earlier");
  writeAll(DBConnection::StoreFilePath(), std::string(4096, 'x'));
  SaveFileCheck check = SaveFileCheck::Run(kToday);
  ASSERT_EQ(check.outcome, SaveFileCheck::Outcome::MovedAside);
  // The plain dated name is taken, so the number 2 is added before the extension and the earlier
  // file keeps its content.
  EXPECT_EQ(check.movedTo, folder() / "GameData-ilegible-2026-12-22-2.db");
  EXPECT_EQ(readAll(folder() / "GameData-ilegible-2026-12-22.db"), "earlier");
  // No log lay beside this save, so its path stays empty.
  EXPECT_TRUE(check.movedLogTo.empty());
}

// A save holding a trigger, with or without the notice's table (a save from before it): the
// trigger goes and the notice of it is stored in the same commit, so it waits in the save.
class ForeignObjectsTest : public SaveFileCheckTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ForeignObjectsTest, AreTakenOutWithTheirNoticeKeptInTheSave) {
  const bool withNoticeTable = GetParam();
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  PlayerEntityRepository::Instance().SavePlayerCoins(77, 1);
  // Created after the last save of the coins, because any later update of Player would fire it and
  // delete the player.
  ASSERT_TRUE(StoreTestAccess::Execute("CREATE TRIGGER t AFTER UPDATE ON Player BEGIN DELETE FROM Player; END"));
  if (!withNoticeTable) {
    ASSERT_TRUE(StoreTestAccess::Execute("DROP TABLE AvisoPendiente"));
  }
  DBConnection::CloseStore();

  const SaveFileCheck check = SaveFileCheck::Run(kToday);
  ASSERT_EQ(check.outcome, SaveFileCheck::Outcome::Cleaned) << check.problem;
  // Unlike an unreadable save, this one leaves a file under the set-aside name while the farm
  // plays on in the save itself, with its 77 coins.
  EXPECT_EQ(check.movedTo, folder() / "GameData-objetos-ajenos-2026-12-22.db");
  EXPECT_TRUE(fs::exists(check.movedTo));
  EXPECT_TRUE(check.noticeKept);
  EXPECT_EQ(store::AvisoPendiente::Read(), check.PlayerMessage());
  EXPECT_EQ(PlayerEntityRepository::Instance().GetPlayer(1)->Monedas, 77);
}

// Bool() runs the test with false and true; true keeps the notice's table, false drops it before
// the check.
INSTANTIATE_TEST_SUITE_P(Saves, ForeignObjectsTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "WithTheNoticeTable" : "FromBeforeTheNoticeTable");
});

}  // namespace
