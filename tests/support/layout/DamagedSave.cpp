/*
 * Spoils closed store files for tests and reads back the notice shown for them. Each write opens
 * its own connection through the game's log-file layer, makes one change and closes again, so the
 * game can open the file next. Failures come back as text, and an empty string means success.
 */
#include "support/layout/DamagedSave.h"

#include <sqlite3.h>

#include <algorithm>

#include "store/LogFileVfs.h"

namespace testing_support {
namespace {

// Opens a closed store file for writing as the game does (its log beside it); "" or SQLite's words.
std::string openSave(const std::filesystem::path& file, sqlite3*& db) {
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, store::LogFileVfsName()) == SQLITE_OK) return "";
  // SQLite normally hands out a handle even when opening fails, and it carries the message; it is
  // null only when memory ran out.
  return db ? sqlite3_errmsg(db) : "out of memory";
}

}  // namespace

std::string runSqlOnSave(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string problem = openSave(file, db);
  if (problem.empty()) {
    if (char* error = nullptr; sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      problem = error ? error : "error";
      sqlite3_free(error);
    }
  }
  sqlite3_close(db);
  return problem;
}

std::string putDocument(const std::filesystem::path& file, const std::string& table, const std::string& key,
                        const std::string& doc, bool textKey) {
  sqlite3* db = nullptr;
  std::string problem = openSave(file, db);
  sqlite3_stmt* s = nullptr;
  // A table name cannot be a bound parameter, so it is quoted into the SQL; key and document are
  // bound.
  const std::string sql = "INSERT OR REPLACE INTO \"" + table + "\"(_id,doc) VALUES(?1,?2)";
  if (problem.empty() && sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    problem = sqlite3_errmsg(db);
  if (problem.empty()) {
    // SQLite keeps the number 1 and the text "1" apart as keys, so the binding must match the
    // table's kind.
    if (textKey)
      sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_int64(s, 1, std::stoll(key));
    sqlite3_bind_text(s, 2, doc.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) problem = sqlite3_errmsg(db);
  }
  // The statement goes before its connection, which would otherwise refuse to close; null is
  // accepted for both.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return problem;
}

}  // namespace testing_support

namespace layout_test {

std::string DamagedSaveFixture::notice() const {
  std::string t = text("TextoAviso");
  std::replace(t.begin(), t.end(), '\n', ' ');
  return t;
}

}  // namespace layout_test
