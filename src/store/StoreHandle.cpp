#include "store/StoreHandle.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/core/ProcessState.h"
#include "store/LogFileVfs.h"
#include "store/LogMerger.h"
#include "store/StoreException.h"
#include "store/StoreFaults.h"

namespace store {
namespace {

// The files whose whole content passed the quick check in this process. The check reads every
// page (24 ms on a 45 MB save); it runs at the first open of a file per start, not at every
// reconnect.
std::mutex checkedMutex;
std::set<std::string> checkedFiles;
const host::ProcessReset resetChecked{[] {
  std::lock_guard lock(checkedMutex);
  checkedFiles.clear();
}};

// "file:" + the path with the characters a URI gives a meaning to escaped, + "?immutable=1".
std::string ImmutableFileUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  return uri + "?immutable=1";
}

bool firstOpenOf(const std::string& file) {
  std::lock_guard lock(checkedMutex);
  return checkedFiles.count(file) == 0;
}

void markChecked(const std::string& file) {
  std::lock_guard lock(checkedMutex);
  checkedFiles.insert(file);
}

int traceStatement(unsigned, void*, void* statement, void*) {
  if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
    host::log::info(std::string("SQL: ") + sql);
    sqlite3_free(sql);
  }
  return 0;
}

// The first text column of the first row of a pragma or query.
std::string firstText(sqlite3* db, const char* sql, int* resultCode) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  std::string out;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      if (const unsigned char* text = sqlite3_column_text(statement, 0))
        out = reinterpret_cast<const char*>(text);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  *resultCode = rc;
  return out;
}

}  // namespace

const std::vector<std::string_view>& StoreHandle::CollectionNames() {
  static const std::vector<std::string_view> names{"Player", "Parcela",       "Animal",
                                                   "Mision", "PrimerosPasos", "AvisoPendiente"};
  return names;
}

ForeignSchemaError::ForeignSchemaError(std::vector<ForeignObject> objects)
    : StoreException("el archivo tiene partes que el juego no creó: " + DescribeForeignObjects(objects)),
      objects_(std::move(objects)) {}

StoreHandle::StoreHandle(sqlite3* db, ConnectionSettings settings, OpenOptions options)
    : db_(db), settings_(std::move(settings)), options_(options) {}

StoreHandle::~StoreHandle() {
  if (!db_) return;
  if (!options_.readOnly) LogMerger::Detach(*this);  // a file only looked at is never attached
  FinalizeStatements();
  sqlite3_close_v2(db_);  // SQLite merges the log itself when it can
  if (!options_.readOnly) host::noteDataWritten();  // the merge moved the saves from the log into the store file
}

std::unique_ptr<StoreHandle> StoreHandle::Open(const ConnectionSettings& settings, OpenOptions options) {
  StoreFaults::Check("open");
  const char* vfs = LogFileVfsName();
  sqlite3* db = nullptr;
  const std::string path = settings.file.string();
  const std::filesystem::path logFile = LogFileNameFor(path + "-wal");
  std::error_code ec;
  const bool logExisted = std::filesystem::exists(logFile, ec);
  // Looking only: a save with a log is opened read-write, since the exclusive lock that keeps
  // the log's index in memory needs it (SQLite's read-only open would make a "-shm" file), but
  // no statement may write (query_only) and closing merges nothing. Without a log the file alone
  // is the whole save, opened as an unchanging file, truly read-only (SQLite would otherwise
  // make an empty log to read it).
  const bool immutable = options.readOnly && !logExisted;
  // Read-only, a folder would open and fail only at the first read, as a disk fault.
  if (std::filesystem::is_directory(settings.file, ec))
    throw StoreException("hay una carpeta con el nombre del archivo (" + path + ")", SQLITE_CANTOPEN);
  const std::string name = immutable ? ImmutableFileUri(path) : path;
  const int flags =
      SQLITE_OPEN_EXRESCODE | (immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                         : SQLITE_OPEN_READWRITE | (options.readOnly ? 0 : SQLITE_OPEN_CREATE));
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, vfs);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw StoreException(message + " (" + path + ")", rc);
  }
  std::unique_ptr<StoreHandle> handle(new StoreHandle(db, settings, options));
  try {
    handle->SetUp();
  } catch (...) {
    // A file we refused must stay as it is: no merging of a leftover log into it on closing.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    handle.reset();
    // Nor do we leave behind an empty log that this attempt created.
    if (!logExisted && std::filesystem::exists(logFile, ec) && std::filesystem::file_size(logFile, ec) == 0)
      std::filesystem::remove(logFile, ec);
    throw;
  }
  return handle;
}

void StoreHandle::SetUp() {
  sqlite3* db = db_;
  int rc = SQLITE_OK;
  // Before anything reads the file: nothing in it may run.
  ApplyDefences(db);
  if (options_.readOnly) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Execute("PRAGMA query_only=1");
  }
  if (settings_.log != "0") sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
  // Every commit tells the host that the save changed (the browser copies it out after the
  // frame). The hook runs as the commit starts; copying waits for the frame's end, after it.
  sqlite3_commit_hook(
      db,
      [](void*) {
        if (!LogMerger::RewritingTheLogStart()) host::noteDataWritten();
        return 0;
      },
      nullptr);

  // Exclusive mode must be chosen before the first read so that the log index lives in memory.
  if (settings_.exclusive) Execute("PRAGMA locking_mode=EXCLUSIVE");
  // A new file is made with 2 KB pages (SQLite's default is 4 KB): each save writes every page
  // it changes into the log whole, and most saves change one small record. A file that exists
  // keeps the page size it was made with (SQLite ignores this for it).
  if (!options_.readOnly) Execute("PRAGMA page_size=2048");
  // The first read of the file: a file that is not a database fails here, untouched. A file
  // only looked at keeps the journal it has (a picked file may have none).
  std::string mode = firstText(db, options_.readOnly ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", &rc);
  if (rc != SQLITE_OK) Fail(rc);
  if (!options_.readOnly && mode != "wal")
    throw StoreException("la base de datos no admite el registro de cambios (modo " + mode + ")");
  if (!options_.readOnly) {
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA wal_autocheckpoint=32");
  }
  // Only the schema table is read for this, before any record.
  foreign_ = FindForeignObjects(db);
  const std::string file = settings_.file.string();
  if (options_.readOnly || firstOpenOf(file)) {
    if (std::string check = QuickCheck(); check != "ok")
      throw StoreException("el archivo de la base de datos está dañado: " + check, SQLITE_CORRUPT);
    if (!options_.readOnly) markChecked(file);
  }
  if (!foreign_.empty() && !options_.keepForeignObjects) throw ForeignSchemaError(foreign_);
  if (!options_.readOnly && foreign_.empty()) Execute(CreateGameTablesSql().c_str());
}

sqlite3_stmt* StoreHandle::Prepared(std::string_view collection, StatementKind kind,
                                    std::string_view field,
                                    SqlBuilder buildSql) {
  for (const CachedStatement& cached : statements_)
    if (cached.kind == kind && cached.collection == collection && cached.field == field)
      return cached.statement;
  const std::string sql = buildSql(collection, field);
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK) Fail(rc);
  statements_.push_back({std::string(collection), kind, std::string(field), statement});
  return statement;
}

void StoreHandle::Execute(const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw StoreException(message, rc);
  }
}

void StoreHandle::Checkpoint() { MergeLog(SQLITE_CHECKPOINT_TRUNCATE); }

void StoreHandle::MergeLog(int mode) {
  StoreFaults::Check("checkpoint");
  const LogMerger::Pause pause;  // one merge at a time, and none while the previous save is copied
  int logFrames = 0;
  int merged = 0;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logFrames, &merged);
  if (rc != SQLITE_OK) Fail(rc);
  if (logFrames >= 0 && merged != logFrames)
    throw StoreException("el registro de cambios no se pudo pasar entero a la base de datos", SQLITE_BUSY);
  LogMerger::ForgetRequest();
}

void StoreHandle::Rebuild() {
  StoreFaults::Check("rebuild");
  const LogMerger::Pause pause;
  Execute("VACUUM");
}

void StoreHandle::CopyInto(const std::string& target) {
  StoreFaults::Check("copy");
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, target.c_str(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_OK) Fail(rc);
}

std::string StoreHandle::QuickCheck() {
  int rc = SQLITE_OK;
  std::string result = firstText(db_, "PRAGMA quick_check(1)", &rc);
  if (rc != SQLITE_OK) Fail(rc);
  return result;
}

void StoreHandle::Close() {
  if (!db_) return;
  if (!options_.readOnly) LogMerger::Detach(*this);  // a file only looked at is never attached
  FinalizeStatements();
  std::string failure;
  int failureCode = 0;
  try {
    StoreFaults::Check("close");
    // Not emptied first: closing removes the whole log once it is merged, and emptying it
    // would cost the reconnect one more wait on the disk. A file only looked at is left as it is.
    if (!options_.readOnly) MergeLog(SQLITE_CHECKPOINT_FULL);
  } catch (const StoreException& e) {
    failure = e.what();
    failureCode = e.sqliteCode();
    // The log could not be merged: leave it whole for the next open to replay, rather than
    // let closing try again half-way.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) {
    if (failure.empty()) {
      failure = sqlite3_errmsg(db_);
      failureCode = rc;
    }
    sqlite3_close_v2(db_);  // closes as soon as SQLite lets go of it
  }
  db_ = nullptr;
  if (!options_.readOnly) host::noteDataWritten();  // the checkpoint moved the saves from the log into the store file
  if (!failure.empty()) throw StoreException(failure, failureCode);
}

void StoreHandle::Fail(int resultCode) const {
  std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(resultCode);
  throw StoreException(message, resultCode);
}

void StoreHandle::FinalizeStatements() {
  for (CachedStatement& cached : statements_) sqlite3_finalize(cached.statement);
  statements_.clear();
}

}  // namespace store
