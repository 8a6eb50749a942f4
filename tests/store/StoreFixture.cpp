/*
 * Gives the store tests raw access to files and rows, going round the repositories. A RawStore
 * keeps one SQLite connection from construction to destruction, and each query prepares, steps and
 * finalizes its own statement, so none outlives its call. Failed opens and prepares throw
 * std::runtime_error, except in IntegrityCheck, which returns the message as its result.
 */
#include "StoreFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "store/LogFileVfs.h"

namespace store_test {

std::string readFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RawStore::RawStore(const std::filesystem::path& file) {
  // Without SQLITE_OPEN_CREATE a missing file is an error here, not a new empty database that a
  // check might then accept.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, store::LogFileVfsName()) != SQLITE_OK)
    throw std::runtime_error(std::string("raw open failed: ") + sqlite3_errmsg(db_));
  // Set before the first read, so the lock that read takes is kept until the connection closes.
  sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
}

RawStore::~RawStore() { sqlite3_close_v2(db_); }

namespace {
// Player, Mision and PrimerosPasos are keyed by number, the cell-keyed collections by text.
void bindKey(sqlite3_stmt* s, const std::string& table, const std::string& key) {
  // A new table keyed by number has to be added here. For these tables a key that is not a number
  // makes stoll throw.
  if (table == "Player" || table == "Mision" || table == "PrimerosPasos")
    sqlite3_bind_int64(s, 1, std::stoll(key));
  else
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
}
}  // namespace

std::optional<std::string> RawStore::Doc(const std::string& table, const std::string& key) {
  sqlite3_stmt* s = nullptr;
  // SQLite cannot bind a table name, so it is spliced in between quotes; the key is bound.
  std::string sql = "SELECT doc FROM \"" + table + "\" WHERE _id=?1";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  bindKey(s, table, key);
  std::optional<std::string> out;
  // The column's text belongs to the statement and dies with sqlite3_finalize, so it is copied
  // into `out` first.
  if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  return out;
}

void RawStore::Put(const std::string& table, const std::string& key, const std::string& doc) {
  sqlite3_stmt* s = nullptr;
  std::string sql = "INSERT OR REPLACE INTO \"" + table + "\"(_id,doc) VALUES(?1,?2)";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  bindKey(s, table, key);
  sqlite3_bind_text(s, 2, doc.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(s);
  // Finalized before the check, so the throw leaves no statement behind.
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
}

int RawStore::Count(const std::string& table) {
  sqlite3_stmt* s = nullptr;
  std::string sql = "SELECT count(*) FROM \"" + table + "\"";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  // -1 means the count itself failed, which keeps it apart from an empty table's 0.
  int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  return n;
}

std::string RawStore::IntegrityCheck() {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db_);
  std::string out = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                                  : std::string(sqlite3_errmsg(db_));
  sqlite3_finalize(s);
  return out;
}

int StoreTest::countInfo(const std::string& text) const {
  // Held in a variable because infos() returns a new vector each call, and begin and end must come
  // from the same one.
  auto lines = infos();
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

}  // namespace store_test
