/*
 * Runs the SQL of one table of (_id, doc) rows over a StoreHandle's connection. A read passes its
 * fault check, binds its values, steps the statement and copies the columns out. A single write
 * runs inside Write, which tells SaveHealth the result, and calls BeforeWrite ahead of its
 * statement. UpsertEach sends its records through Upsert, and when it opened the transaction
 * itself their success is reported once, at the commit. SQLite errors leave through handle_.Fail
 * as StoreException.
 */
#include "store/StoreCollection.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "store/StoreException.h"
#include "store/SaveHealth.h"
#include "store/SaveScope.h"
#include "store/StoreFaults.h"

namespace store {
namespace {

// Table and member names cannot be bound as parameters, so they are spliced into the SQL text;
// with these characters alone a name can end neither its quotes nor the JSON path. The unsigned
// char parameter keeps bytes above 127 within the range isalnum accepts.
bool isPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '_';
  });
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string findSql(std::string_view c, std::string_view) {
  return "SELECT doc FROM " + quoted(c) + " WHERE _id=?1";
}
std::string upsertSql(std::string_view c, std::string_view) {
  return "INSERT INTO " + quoted(c) + "(_id,doc) VALUES(?1,?2) ON CONFLICT(_id) DO UPDATE SET doc=excluded.doc";
}
std::string deleteSql(std::string_view c, std::string_view) {
  return "DELETE FROM " + quoted(c) + " WHERE _id=?1";
}
std::string allSql(std::string_view c, std::string_view) {
  return "SELECT _id,doc FROM " + quoted(c) + " ORDER BY _id";
}
// For the field Tipo the condition reads json_extract(doc,'$.Tipo')=?1. A document lacking the
// member gives NULL, which equals nothing, so its row is left out.
std::string whereSql(std::string_view c, std::string_view field) {
  return "SELECT _id,doc FROM " + quoted(c) + " WHERE json_extract(doc,'$." + std::string(field) +
         "')=?1 COLLATE NOCASE ORDER BY _id";
}
std::string deleteAllSql(std::string_view c, std::string_view) { return "DELETE FROM " + quoted(c); }
std::string beginSql(std::string_view, std::string_view) { return "BEGIN"; }
std::string commitSql(std::string_view, std::string_view) { return "COMMIT"; }
std::string rollbackSql(std::string_view, std::string_view) { return "ROLLBACK"; }

// The key is parameter 1. SQLITE_STATIC makes SQLite keep a pointer instead of a copy, so the
// caller's text must stay alive until the statement has been stepped.
void bindKey(StoreHandle& handle, sqlite3_stmt* statement, const StoreKey& key) {
  int rc;
  if (const auto* number = std::get_if<std::int64_t>(&key))
    rc = sqlite3_bind_int64(statement, 1, *number);
  else {
    std::string_view text = std::get<std::string_view>(key);
    rc = sqlite3_bind_text(statement, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  if (rc != SQLITE_OK) handle.Fail(rc);
}

void stepToDone(StoreHandle& handle, sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) handle.Fail(rc);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its length, because sqlite3_column_text may convert the value and
  // so change the byte count. A NULL column becomes an empty string.
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

std::vector<StoredRow> readRows(StoreHandle& handle, sqlite3_stmt* statement) {
  std::vector<StoredRow> rows;
  for (;;) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) handle.Fail(rc);
    StoredRow row;
    if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
      row.intKey = sqlite3_column_int64(statement, 0);
    else
      row.textKey = columnText(statement, 0);
    row.doc = columnText(statement, 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

StoreCollection::StoreCollection(StoreHandle& handle, std::string_view name)
    : handle_(handle), name_(name), faultPrefix_(std::string(name) + "."), textKeys_(false) {
  const auto& names = StoreHandle::CollectionNames();
  if (!isPlainName(name) || std::find(names.begin(), names.end(), name) == names.end())
    throw StoreException("la colección \"" + std::string(name) + "\" no existe");
  // UpsertEach receives its keys as text; this flag tells it whether to store them as they are or
  // parse them as integers first.
  textKeys_ = name == "Parcela" || name == "Animal";
}

void StoreCollection::CheckFault(std::string_view op) const {
  // Builds the step name only while a fault is armed somewhere.
  if (StoreFaults::AnyArmed()) StoreFaults::Check(std::string(faultPrefix_).append(op));
}

template <class Work>
void StoreCollection::Write(Work&& work) {
  // CheckFault runs inside work, so an injected failure is reported to SaveHealth like a real one.
  // Exceptions of other types pass through unreported.
  try {
    work();
  } catch (const StoreException& e) {
    SaveHealth::WriteFailed(e.sqliteCode());
    throw;
  }
  // Inside a transaction the write reaches the file only with its commit, which tells.
  if (sqlite3_get_autocommit(handle_.raw()) != 0) SaveHealth::WriteReached(handle_.raw());
}

void StoreCollection::BeforeWrite() {
  SaveScope::BeforeWrite(handle_);
  StoreFaults::WritePoint();
}

std::optional<std::string> StoreCollection::Find(StoreKey key) {
  CheckFault("find");
  StatementUse use(handle_.Prepared(name_, StatementKind::Find, {}, findSql));
  bindKey(handle_, use.get(), key);
  int rc = sqlite3_step(use.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) handle_.Fail(rc);
  return columnText(use.get(), 0);
}

void StoreCollection::Upsert(StoreKey key, std::string_view doc) {
  Write([&] {
    CheckFault("upsert");
    BeforeWrite();
    StatementUse use(handle_.Prepared(name_, StatementKind::Upsert, {}, upsertSql));
    bindKey(handle_, use.get(), key);
    int rc = sqlite3_bind_text(use.get(), 2, doc.data(), static_cast<int>(doc.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) handle_.Fail(rc);
    stepToDone(handle_, use.get());
  });
}

void StoreCollection::Delete(StoreKey key) {
  Write([&] {
    CheckFault("delete");
    BeforeWrite();
    StatementUse use(handle_.Prepared(name_, StatementKind::Delete, {}, deleteSql));
    bindKey(handle_, use.get(), key);
    stepToDone(handle_, use.get());
  });
}

std::vector<StoredRow> StoreCollection::All() {
  CheckFault("all");
  StatementUse use(handle_.Prepared(name_, StatementKind::All, {}, allSql));
  return readRows(handle_, use.get());
}

std::vector<StoredRow> StoreCollection::WhereEquals(std::string_view field, std::string_view value) {
  CheckFault("where");
  // field becomes part of the SQL text, so it is checked before Prepared, which caches one
  // statement per field; value is bound as a parameter instead.
  if (!isPlainName(field)) throw StoreException("campo de consulta no válido: " + std::string(field));
  StatementUse use(handle_.Prepared(name_, StatementKind::WhereEquals, field, whereSql));
  int rc = sqlite3_bind_text(use.get(), 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) handle_.Fail(rc);
  return readRows(handle_, use.get());
}

void StoreCollection::DeleteAll() {
  Write([&] {
    CheckFault("deleteAll");
    BeforeWrite();
    StatementUse use(handle_.Prepared(name_, StatementKind::DeleteAll, {}, deleteAllSql));
    stepToDone(handle_, use.get());
  });
}

std::vector<std::string> StoreCollection::Keys() {
  CheckFault("keys");
  sqlite3_stmt* statement = nullptr;
  // Sorting happens on the stored keys, before columnText turns integers into digits, so 2 comes
  // before 10.
  const std::string sql = "SELECT _id FROM " + quoted(std::string_view(name_)) + " ORDER BY _id";
  int rc = sqlite3_prepare_v2(handle_.raw(), sql.c_str(), -1, &statement, nullptr);
  // This statement is prepared outside the handle's cache, so it has to be finalized here, also
  // when Fail throws.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
  if (rc != SQLITE_OK) handle_.Fail(rc);
  std::vector<std::string> keys;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) keys.push_back(columnText(statement, 0));
  if (rc != SQLITE_DONE) handle_.Fail(rc);
  return keys;
}

void StoreCollection::UpsertEach(
    std::size_t count,
    const std::function<void(std::size_t index, std::string& key, std::string& doc)>& record) {
  if (count == 0) return;
  sqlite3* db = handle_.raw();
  SaveScope::BeforeWrite(handle_);  // inside an action's scope, the list joins its transaction
  // Inside a transaction someone else opened, the records simply join it.
  const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
  // The empty collection name in the cache key lets the collections on this handle share one
  // BEGIN, one COMMIT and one ROLLBACK statement.
  auto run = [&](StatementKind kind, SqlBuilder sql) {
    StatementUse use(handle_.Prepared({}, kind, {}, sql));
    stepToDone(handle_, use.get());
  };
  if (ownTransaction) run(StatementKind::Begin, beginSql);

  // Both buffers are reused from record to record, so the callback has to replace their contents,
  // not append to them.
  std::string key;
  std::string doc;
  for (std::size_t i = 0; i < count; ++i) {
    try {
      // With count 5, if index 3 throws here, in stoll or in Upsert, records 0 to 2 are committed
      // below when the transaction is ours, and index 4 is never asked for.
      record(i, key, doc);
      if (textKeys_)
        Upsert(StoreKey(std::string_view(key)), doc);
      else
        Upsert(StoreKey(static_cast<std::int64_t>(std::stoll(key))), doc);
    } catch (...) {
      // Keep what came before the failing record, as separate writes would have.
      if (ownTransaction && sqlite3_get_autocommit(db) == 0) {
        // SQLite can end a transaction by itself after some errors, a full disk among them, so the
        // commit is tried only while ours is still open.
        try {
          run(StatementKind::Commit, commitSql);
        } catch (const StoreException&) {
          // Without the rollback the connection would stay inside the failed transaction. A
          // failure of the rollback is swallowed so that the record's own error is the one
          // rethrown.
          try { run(StatementKind::Rollback, rollbackSql); } catch (const StoreException&) {}
        }
      }
      throw;
    }
  }
  if (ownTransaction) {
    try {
      // The commit counts as a write of its own: after the 5 points passed by the upserts of 5
      // records, this is one more. A fault thrown here takes the same rollback path as a failed
      // commit.
      StoreFaults::WritePoint();
      run(StatementKind::Commit, commitSql);
      SaveHealth::WriteReached(db);
    } catch (const StoreException& e) {
      SaveHealth::WriteFailed(e.sqliteCode());
      if (sqlite3_get_autocommit(db) == 0) {
        try { run(StatementKind::Rollback, rollbackSql); } catch (const StoreException&) {}
      }
      throw;
    }
  }
}

}  // namespace store
