#pragma once
// What a store file may hold: the game's six tables, each exactly as the game creates it, and
// nothing else. A save is data from outside the game (a file a player or a page picked, the
// copy inside a recording), so no part of it may ever run as code: every connection turns
// SQLite's defences on before it reads anything (no triggers, no views, defensive mode, no
// function in the schema trusted), and the schema is compared with the game's own before any
// record is read. A trigger, a view, an index or table of its own, or a game table of another
// definition is a foreign object: refused in a file brought in, taken out (after a copy) of
// the player's own save.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

/// One of the game's tables.
struct GameTable {
  std::string_view name;
  /// The columns and options after the name, as the game writes them.
  std::string_view definition;
  /// True for the tables keyed by a cell's text ("x,y,z"), false for those keyed by a number.
  bool textKey;
};

/// Player, Parcela, Animal, Mision, PrimerosPasos, AvisoPendiente.
const std::vector<GameTable>& GameTables();

/// "CREATE TABLE IF NOT EXISTS ..." for every game table, in one text.
std::string CreateGameTablesSql();

/// Turns SQLite's defences on for a connection, before it reads anything. Throws
/// StoreException when the SQLite in use refuses one of them.
void ApplyDefences(sqlite3* db);

/// An object of a store's schema that the game never creates.
struct ForeignObject {
  std::string type;  ///< "table", "index", "view" or "trigger"
  std::string name;
  /// A table under a game table's name but of another definition (other columns, types or
  /// constraints): it is rebuilt with the game's definition rather than dropped.
  bool redefinedGameTable = false;

  bool operator==(const ForeignObject&) const = default;
};

/// The foreign objects of the open store, from its schema table only (no record is read).
/// Throws StoreException when the schema cannot be read.
std::vector<ForeignObject> FindForeignObjects(sqlite3* db);

/// Takes the foreign objects out in one commit: drops each trigger, view, index and table of
/// its own, and rebuilds a redefined game table with the game's definition, keeping the rows
/// whose key is of the game's kind (the record check reads them afterwards). `alsoInCommit`,
/// when given, runs after them inside the same commit (the notice that tells of it). Throws,
/// with nothing changed, when a step fails.
void RemoveForeignObjects(sqlite3* db, const std::vector<ForeignObject>& objects,
                          const std::function<void()>& alsoInCommit = {});

/// The objects in Spanish for the player: "un disparador «borrar», una vista «v»".
std::string DescribeForeignObjects(const std::vector<ForeignObject>& objects);

}  // namespace store
