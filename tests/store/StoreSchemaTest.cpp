// The schema check: the game's own store holds nothing foreign; each kind of object of a file's
// own is found from the schema table alone and taken out in one commit, a game table of another
// definition is rebuilt keeping its rows, and names from the file never become SQL.
#include "store/StoreSchema.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/ConnectionText.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreHandle.h"

namespace {

using store_test::RawStore;

// The cases build a save, may spoil it with raw SQL, then open it through StoreHandle. One
// connection is closed before the next opens the file, which is why handles still in scope are
// closed by hand.
class StoreSchemaTest : public store_test::StoreTest {
 protected:
  // The game's store with one player, closed.
  void makeSave() {
    Player p = PlayerEntityRepository::NewPlayer();
    p.Monedas = 321;
    PlayerEntityRepository::Instance().SavePlayer(p);
    // The repository's connection has to be gone before exec or StoreHandle opens the same file.
    closeStore();
  }
  std::unique_ptr<store::StoreHandle> open(store::OpenOptions options) {
    return store::StoreHandle::Open(store::ParseConnectionText(store::BuildConnectionText(storeFile())), options);
  }
  void exec(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // With default options Open throws on a foreign object; with this flag it opens the file and
  // lists what it found, so the caller can remove it.
  store::OpenOptions keep() const {
    store::OpenOptions o;
    o.keepForeignObjects = true;
    return o;
  }
};

TEST_F(StoreSchemaTest, TheGamesOwnStoreHoldsNothingForeign) {
  makeSave();
  EXPECT_TRUE(open({})->foreignObjects().empty());
}

TEST_F(StoreSchemaTest, EachObjectOfItsOwnIsFoundRefusedAndTakenOutInOneCommit) {
  makeSave();
  // The doubled quotes make a table named a"b, so removal has to escape the name. AUTOINCREMENT
  // also makes SQLite create its internal sqlite_sequence table, which must not be reported and so
  // is not in the expected list.
  exec(
      "CREATE TRIGGER t AFTER UPDATE ON Player BEGIN DELETE FROM Player; END;"
      "CREATE VIEW v AS SELECT 1; CREATE INDEX i ON Player(doc); CREATE TABLE \"a\"\"b\"(x);"
      "CREATE TABLE Otra(x INTEGER PRIMARY KEY AUTOINCREMENT);");
  EXPECT_THROW(open({}), store::ForeignSchemaError);
  auto handle = open(keep());
  const std::vector<store::ForeignObject> expected{
      {"trigger", "t"}, {"view", "v"}, {"index", "i"}, {"table", "a\"b"}, {"table", "Otra"}};
  std::vector<store::ForeignObject> found = handle->foreignObjects();
  // Both lists are sorted by name, so the order of discovery does not matter.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<store::ForeignObject> sorted = expected;
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  EXPECT_EQ(found, sorted);
  store::RemoveForeignObjects(handle->raw(), handle->foreignObjects());
  // Scans again on the same connection; the reopening below then shows that the removal reached
  // the file, since default options would throw on any leftover.
  EXPECT_TRUE(store::FindForeignObjects(handle->raw()).empty());
  handle->Close();
  EXPECT_TRUE(open({})->foreignObjects().empty());
}

TEST_F(StoreSchemaTest, ARedefinedGameTableIsRebuiltKeepingItsRecords) {
  makeSave();
  // The rows move to p2 with their _id and doc, and p2 then takes the name Player: the data is
  // intact, but the definition has an extra column.
  exec(
      "CREATE TABLE p2(_id INTEGER PRIMARY KEY, doc BLOB, extra); INSERT INTO p2(_id, doc) SELECT _id, doc FROM Player;"
      "DROP TABLE Player; ALTER TABLE p2 RENAME TO Player;");
  auto handle = open(keep());
  ASSERT_EQ(handle->foreignObjects().size(), 1u);
  EXPECT_TRUE(handle->foreignObjects()[0].redefinedGameTable);
  store::RemoveForeignObjects(handle->raw(), handle->foreignObjects());
  handle->Close();
  closeStore();
  EXPECT_TRUE(open({})->foreignObjects().empty());
  closeStore();
  // Stops here if the record was lost, because the next line dereferences the result; 321 is the
  // value makeSave stored.
  ASSERT_TRUE(PlayerEntityRepository::Instance().GetPlayer(1));
  EXPECT_EQ(PlayerEntityRepository::Instance().GetPlayer(1)->Monedas, 321);
}

TEST_F(StoreSchemaTest, ARedefinedTableWithoutTheGamesColumnsStartsEmpty) {
  makeSave();
  // This Player has neither _id nor doc, so its row (1, 2) holds nothing to carry over and the
  // rebuilt table counts 0 rows.
  exec("DROP TABLE Player; CREATE TABLE Player(a, b); INSERT INTO Player VALUES (1, 2);");
  auto handle = open(keep());
  store::RemoveForeignObjects(handle->raw(), handle->foreignObjects());
  handle->Close();
  EXPECT_TRUE(open({})->foreignObjects().empty());
  closeStore();
  RawStore raw(storeFile());
  EXPECT_EQ(raw.Count("Player"), 0);
}

}  // namespace
