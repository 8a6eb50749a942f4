#include "store/StoreSchema.h"

#include <memory>

#include "store/StoreException.h"

namespace store {
namespace {

// Key column: the record's key; doc column: the record as one JSON object.
const std::vector<GameTable> kGameTables{
    {"Player", "(_id INTEGER PRIMARY KEY, doc TEXT NOT NULL)", false},
    {"Parcela", "(_id TEXT PRIMARY KEY, doc TEXT NOT NULL) WITHOUT ROWID", true},
    {"Animal", "(_id TEXT PRIMARY KEY, doc TEXT NOT NULL) WITHOUT ROWID", true},
    {"Mision", "(_id INTEGER PRIMARY KEY, doc TEXT NOT NULL)", false},
    {"PrimerosPasos", "(_id INTEGER PRIMARY KEY, doc TEXT NOT NULL)", false},
    {"AvisoPendiente", "(_id INTEGER PRIMARY KEY, doc TEXT NOT NULL)", false},
};

const GameTable* gameTable(std::string_view name) {
  for (const GameTable& t : kGameTables)
    if (t.name == name) return &t;
  return nullptr;
}

// The text SQLite keeps in its schema table for a table the game created.
std::string storedCreate(const GameTable& t) {
  return "CREATE TABLE \"" + std::string(t.name) + "\"" + std::string(t.definition);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

[[noreturn]] void fail(sqlite3* db, int rc) { throw StoreException(sqlite3_errmsg(db), rc); }

void execute(sqlite3* db, const std::string& sql) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db, rc);
}

// An identifier from the file, quoted for SQL ("%w" doubles its quotes): names cannot be bound.
std::string quoted(const std::string& name) {
  std::unique_ptr<char, decltype(&sqlite3_free)> text(sqlite3_mprintf("\"%w\"", name.c_str()), sqlite3_free);
  if (!text) throw StoreException("sin memoria para el nombre de un objeto", SQLITE_NOMEM);
  return text.get();
}

const char* article(const std::string& type) {
  if (type == "trigger") return "un disparador";
  if (type == "view") return "una vista";
  if (type == "index") return "un índice";
  return "una tabla";
}

// The rows of a redefined game table whose key is of the game's kind, moved into the game's
// own table. A table whose columns cannot even be selected keeps none (the copy aside has them).
void rebuild(sqlite3* db, const GameTable& table) {
  const std::string name = quoted(std::string(table.name));
  const char* keyType = table.textKey ? "text" : "integer";
  execute(db, "SAVEPOINT granja_filas");
  bool kept = sqlite3_exec(db,
                           ("CREATE TEMP TABLE granja_filas AS SELECT _id, doc FROM " + name + " WHERE typeof(_id)='" +
                            keyType + "'")
                               .c_str(),
                           nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!kept) execute(db, "ROLLBACK TO granja_filas");
  execute(db, "RELEASE granja_filas");
  execute(db, "DROP TABLE " + name);
  execute(db, storedCreate(table));
  if (kept) {
    execute(db, "INSERT OR IGNORE INTO " + name + "(_id, doc) SELECT _id, CAST(doc AS TEXT) FROM granja_filas");
    execute(db, "DROP TABLE granja_filas");
  }
}

}  // namespace

const std::vector<GameTable>& GameTables() { return kGameTables; }

std::string CreateGameTablesSql() {
  std::string sql;
  for (const GameTable& t : kGameTables)
    sql += "CREATE TABLE IF NOT EXISTS \"" + std::string(t.name) + "\"" + std::string(t.definition) + ";";
  return sql;
}

void ApplyDefences(sqlite3* db) {
  struct Defence {
    int option;
    int wanted;
    const char* what;
  };
  for (const Defence& d :
       {Defence{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, "disparadores"}, Defence{SQLITE_DBCONFIG_ENABLE_VIEW, 0, "vistas"},
        Defence{SQLITE_DBCONFIG_DEFENSIVE, 1, "modo defensivo"},
        Defence{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, "esquema sin confianza"}}) {
    int now = -1;
    const int rc = sqlite3_db_config(db, d.option, d.wanted, &now);
    if (rc != SQLITE_OK || now != d.wanted)
      throw StoreException(std::string("esta versión de SQLite no permite fijar: ") + d.what,
                           rc == SQLITE_OK ? SQLITE_ERROR : rc);
  }
}

std::vector<ForeignObject> FindForeignObjects(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &statement, nullptr);
  if (rc != SQLITE_OK) fail(db, rc);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owned(statement, sqlite3_finalize);
  std::vector<ForeignObject> found;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    ForeignObject object{columnText(statement, 0), columnText(statement, 1)};
    // SQLite's own bookkeeping (sqlite_sequence, sqlite_stat1 ...) holds data, never code.
    if (object.type == "table" && object.name.rfind("sqlite_", 0) == 0) continue;
    // An index SQLite made for a constraint goes with its table, which is itself foreign.
    if (object.type == "index" && sqlite3_column_type(statement, 2) == SQLITE_NULL) continue;
    if (object.type == "table")
      if (const GameTable* table = gameTable(object.name)) {
        if (columnText(statement, 2) == storedCreate(*table)) continue;
        object.redefinedGameTable = true;
      }
    found.push_back(std::move(object));
  }
  if (rc != SQLITE_DONE) fail(db, rc);
  return found;
}

void RemoveForeignObjects(sqlite3* db, const std::vector<ForeignObject>& objects,
                          const std::function<void()>& alsoInCommit) {
  execute(db, "BEGIN IMMEDIATE");
  try {
    // Code first (triggers, views), then indexes, then tables: nothing dropped is in use.
    for (const char* type : {"trigger", "view", "index", "table"})
      for (const ForeignObject& o : objects) {
        if (o.type != type) continue;
        if (o.redefinedGameTable) rebuild(db, *gameTable(o.name));
        // "IF EXISTS": a virtual table's own tables went with it.
        else
          execute(db, "DROP " + std::string(type) + " IF EXISTS " + quoted(o.name));
      }
    if (alsoInCommit) alsoInCommit();
    execute(db, "COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::string DescribeForeignObjects(const std::vector<ForeignObject>& objects) {
  std::string out;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (i > 0) out += i + 1 == objects.size() ? " y " : ", ";
    const ForeignObject& o = objects[i];
    out += o.redefinedGameTable ? "la tabla «" + o.name + "» con otras columnas"
                                : std::string(article(o.type)) + " «" + o.name + "»";
  }
  return out;
}

}  // namespace store
