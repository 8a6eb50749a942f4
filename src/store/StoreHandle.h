#pragma once
// One open SQLite connection to the store file, set up the way the game needs it, with the
// prepared statements it has used so far. DBConnection owns the single instance; a reconnect
// replaces it, which also drops every prepared statement of the old connection.
//
// Settings chosen at open, and why:
// - locking_mode=EXCLUSIVE ("Connection=direct"): the game is the file's only user, and in
//   this mode SQLite keeps the log's index in memory (no "-shm" file).
// - journal_mode=WAL, with the log named "GameData-log.db" (LogFileVfs): a save appends to the
//   log and never rewrites pages of the store in place, so a crash at any moment leaves the
//   store and its log consistent; the next open replays the log.
// - synchronous=NORMAL: a commit is written to the log before the save returns, so a killed
//   process loses no finished save; only a power cut or an OS crash can drop the most recent
//   saves (never the file's consistency). FULL would add an fsync to every save (about 7x the
//   cost of a save on this machine) to cover power loss as well.
// - A quick integrity check at the first open of the file in a process (once per start; the
//   reconnect after 31 animal saves skips it): a store file that is not a database or is
//   damaged fails the open, and the game never writes into it (only ResetDatabase deletes it).
// - SQLite's defences on before the first read, and the schema compared with the game's own
//   (StoreSchema.h): a file holding a trigger, a view or any other object of its own fails the
//   open (ForeignSchemaError) unless the opener asked to take such objects out itself.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/ConnectionText.h"
#include "store/StoreException.h"
#include "store/StoreSchema.h"

namespace store {

/// The open failed because the file holds objects the game never creates (nothing of them ran).
class ForeignSchemaError : public StoreException {
 public:
  explicit ForeignSchemaError(std::vector<ForeignObject> objects);
  const std::vector<ForeignObject>& objects() const { return objects_; }

 private:
  std::vector<ForeignObject> objects_;
};

/// How a file is opened, beyond what its connection text says.
struct OpenOptions {
  /// For looking only (--check-save, a picked file): nothing is created, no statement may
  /// write, and closing merges nothing, so no byte of the file or its log changes. (SQLite's
  /// own read-only open of a log needs a "-shm" file it would create beside the save.)
  bool readOnly = false;
  /// Open a file with foreign objects (to copy it and take them out) instead of refusing it.
  bool keepForeignObjects = false;
};

/// Which of a collection's statements a prepared statement is (its cache key with the name).
enum class StatementKind { Find, Upsert, Delete, All, WhereEquals, DeleteAll, Begin, Commit, Rollback };

/// Builds the SQL of a statement for a collection (and field); called once per connection.
using SqlBuilder = std::string (*)(std::string_view collection, std::string_view field);

class StoreHandle {
 public:
  /// The tables every open store holds, one per collection.
  static const std::vector<std::string_view>& CollectionNames();

  /// Opens (creating when missing) the store file the settings name and sets it up.
  /// Throws StoreException when the file cannot be opened, is not a database or is damaged;
  /// nothing is written into such a file.
  static std::unique_ptr<StoreHandle> Open(const ConnectionSettings& settings, OpenOptions options = {});

  /// Closes the connection without a checkpoint check if Close() was not called.
  ~StoreHandle();
  StoreHandle(const StoreHandle&) = delete;
  StoreHandle& operator=(const StoreHandle&) = delete;

  /// The SQLite connection (valid until Close()).
  sqlite3* raw() const { return db_; }
  /// The settings the store was opened with.
  const ConnectionSettings& settings() const { return settings_; }
  /// The objects of its own the file held at open (only a keepForeignObjects open gets here
  /// with some).
  const std::vector<ForeignObject>& foreignObjects() const { return foreign_; }
  /// Opened for looking only.
  bool readOnly() const { return options_.readOnly; }

  /// The cached statement of a kind for one collection (and field, for WhereEquals), prepared
  /// from `buildSql(collection, field)` the first time. The statement is reset and ready to bind.
  sqlite3_stmt* Prepared(std::string_view collection, StatementKind kind, std::string_view field,
                         SqlBuilder buildSql);

  /// Runs SQL that returns no rows the game needs. Throws StoreException.
  void Execute(const char* sql);
  /// Merges the whole log into the store file and empties the log. Throws StoreException when
  /// the log could not be merged completely.
  void Checkpoint();
  /// Rewrites the store file compactly (VACUUM). Throws StoreException.
  void Rebuild();
  /// Writes a consistent single-file copy of the store, its log included, to `target`, which
  /// must not exist (VACUUM INTO). Throws StoreException.
  void CopyInto(const std::string& target);
  /// Runs SQLite's quick check; "ok" when the file is sound, else the first problem found.
  std::string QuickCheck();
  /// Merges the log and closes the connection. The connection is closed even when this throws
  /// (StoreException): the log was then not merged and must be kept, it holds saves.
  void Close();

  /// Throws the StoreException for a failed SQLite call (message from the connection).
  [[noreturn]] void Fail(int resultCode) const;

 private:
  StoreHandle(sqlite3* db, ConnectionSettings settings, OpenOptions options);
  void SetUp();
  /// Merges the whole log into the store file (SQLite's checkpoint in `mode`).
  void MergeLog(int mode);
  void FinalizeStatements();

  struct CachedStatement {
    std::string collection;
    StatementKind kind;
    std::string field;
    sqlite3_stmt* statement;
  };

  sqlite3* db_;
  ConnectionSettings settings_;
  OpenOptions options_;
  std::vector<ForeignObject> foreign_;
  std::vector<CachedStatement> statements_;
};

/// Resets a statement and clears its bindings when a store step ends, however it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

}  // namespace store
