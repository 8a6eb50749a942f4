#include "store/DBConnection.h"

#include <stdexcept>
#include <system_error>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/core/ProcessState.h"
#include "store/ConnectionText.h"
#include "store/LogMerger.h"
#include "store/RepositoryGuard.h"
#include "store/SaveHealth.h"
#include "store/SaveScope.h"
#include "store/StoreException.h"
#include "store/StoreFaults.h"
#include "store/StoreTestAccess.h"

namespace {

// A fresh process has the store closed, no fault armed and no listener on the player.
const host::ProcessReset resetStore{[] { StoreTestAccess::ResetClassState(); }};

constexpr const char* kStoreFileName = "GameData.db";
constexpr const char* kLogFileName = "GameData-log.db";

// Deletes a file; a failure to delete one that is there is a failure of the step.
bool deleteIfPresent(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  std::filesystem::remove(file);  // throws filesystem_error
  return true;
}

}  // namespace

DBConnection::DBConnection() { Database(); }

DBConnection::~DBConnection() { Dispose(false); }

std::filesystem::path DBConnection::StoreFilePath() { return host::dataFolder() / kStoreFileName; }

std::filesystem::path DBConnection::LogFilePath() { return host::dataFolder() / kLogFileName; }

std::string DBConnection::ConnectionText() { return store::BuildConnectionText(StoreFilePath()); }

std::unique_ptr<store::StoreHandle> DBConnection::OpenStore() {
  std::unique_ptr<store::StoreHandle> handle = store::StoreHandle::Open(store::ParseConnectionText(ConnectionText()));
  // The game's connection has its log merged by the worker, never in the middle of a save.
  store::LogMerger::Attach(*handle);
  return handle;
}

void DBConnection::WaitForReconnect() {
  std::unique_lock lock(_reconnectMutex);
  _reconnectEnded.wait(lock, [] { return !_reconnecting; });
}

std::unique_lock<std::mutex> DBConnection::LockStore() {
  WaitForReconnect();
  return std::unique_lock(_lock);
}

store::StoreHandle* DBConnection::Database() {
  const std::unique_lock lock = LockStore();
  if (!_databaseInstance) {
    try {
      std::string path = StoreFilePath().string();
      _databaseInstance = OpenStore();
      host::log::info("Base de datos conectada en: " + path);
    } catch (const StoreException& e) {
      store::WriteErrorLine("Error al conectar a la base de datos: ", e.what());
      store::SaveHealth::WriteFailed(e.sqliteCode());  // nothing can be saved until it opens
    } catch (const std::exception& e) {
      store::WriteErrorLine("Error al conectar a la base de datos: ", e.what());
      store::SaveHealth::WriteFailed(0);
    }
  }
  return _databaseInstance.get();
}

store::StoreCollection DBConnection::Collection(std::string_view name) {
  store::StoreHandle* handle = Database();
  if (!handle) throw std::runtime_error("no hay una conexión abierta con la base de datos");
  return store::StoreCollection(*handle, name);
}

void DBConnection::ReconnectDatabase() {
  // Closing in the middle of an action would drop its uncommitted writes: wait for its commit.
  if (store::SaveScope::IsOpen()) {
    store::SaveScope::AfterCommit("reconnect", [this] { ReconnectDatabase(); });
    return;
  }
  WaitForReconnect();  // one at a time
  {
    std::lock_guard lock(_reconnectMutex);
    _reconnecting = true;
  }
  const auto ended = [] {
    {
      std::lock_guard lock(_reconnectMutex);
      _reconnecting = false;
    }
    _reconnectEnded.notify_all();
  };
  try {
    // Opened here, so its lines come after those written before this call, and before the rest.
    auto lines = std::make_shared<host::log::Slot>();
    store::LogMerger::Run([lines, ended] {
      {
        std::lock_guard lock(_lock);  // not LockStore: this is the reconnect it would wait for
        ReconnectLocked(*lines);
      }
      lines->close();
      ended();
    });
  } catch (...) {
    ended();  // never handed over: no store step may wait for it
    throw;
  }
}

void DBConnection::ReconnectLocked(host::log::Slot& lines) {
  try {
    // A log is deleted only right after this call merged it into the store file; a log that
    // is there while the store is closed holds saves of an earlier run and is replayed instead.
    bool merged = false;
    if (_databaseInstance) {
      std::unique_ptr<store::StoreHandle> handle = std::move(_databaseInstance);
      handle->Close();
      merged = true;
    }
    if (merged && deleteIfPresent(LogFilePath())) lines.info("Archivo de log eliminado correctamente.");
    _databaseInstance = OpenStore();
    lines.info("Base de datos reconectada correctamente.");
  } catch (const std::exception& e) {
    lines.error(std::string("Error al reconectar la base de datos: ") + e.what());
  }
}

void DBConnection::PerformCheckpoint() {
  if (store::SaveScope::IsOpen()) {
    store::SaveScope::AfterCommit("checkpoint", [this] { PerformCheckpoint(); });
    return;
  }
  const std::unique_lock lock = LockStore();
  try {
    if (_databaseInstance) _databaseInstance->Checkpoint();
    host::log::info("Checkpoint ejecutado para evitar crecimiento del archivo log.");
  } catch (const std::exception& e) {
    store::WriteErrorLine("Error al ejecutar Checkpoint: ", e.what());
  }
}

void DBConnection::CompactDatabase() {
  if (store::SaveScope::IsOpen()) {
    store::SaveScope::AfterCommit("compact", [this] { CompactDatabase(); });
    return;
  }
  const std::unique_lock lock = LockStore();
  if (!_databaseInstance) return;
  try {
    _databaseInstance->Checkpoint();
    _databaseInstance->Rebuild();
    // The rebuilt pages go through the log first; merge them so the file itself is compact.
    _databaseInstance->Checkpoint();
    host::log::info("Base de datos compactada correctamente.");
  } catch (const std::exception& e) {
    store::WriteErrorLine("Error al compactar la base de datos: ", e.what());
  }
}

void DBConnection::ResetDatabase() {
  const std::unique_lock lock = LockStore();
  try {
    store::StoreFaults::Check("deleteStoreFile");
    if (deleteIfPresent(StoreFilePath())) host::log::info("Base de datos eliminada.");
    if (_databaseInstance) {
      store::SaveScope::CommitBeforeClosing(*_databaseInstance);
      // Never keep a closed handle recorded, even when closing reports a failure.
      std::unique_ptr<store::StoreHandle> handle = std::move(_databaseInstance);
      handle->Close();
    }
    // A log left beside a deleted store belongs to it; replayed into the fresh store it would
    // bring back part of the old save, so it goes too.
    if (!std::filesystem::exists(StoreFilePath())) deleteIfPresent(LogFilePath());
  } catch (const std::exception& e) {
    store::WriteErrorLine("Error al resetear la base de datos: ", e.what());
  }
}

void DBConnection::CloseLocked() {
  try {
    if (_databaseInstance) {
      store::SaveScope::CommitBeforeClosing(*_databaseInstance);
      std::unique_ptr<store::StoreHandle> handle = std::move(_databaseInstance);
      handle->Close();
    }
    host::log::info("Conexión a la base de datos cerrada.");
  } catch (const std::exception& e) {
    store::WriteErrorLine("Error al cerrar la conexión: ", e.what());
  }
}

void DBConnection::CloseStore() {
  const std::unique_lock lock = LockStore();
  CloseLocked();
}

bool DBConnection::CopyStoreTo(const std::filesystem::path& copy, std::string& error) {
  const std::unique_lock lock = LockStore();
  bool ok = false;
  try {
    std::unique_ptr<store::StoreHandle> handle = std::move(_databaseInstance);
    // An action's writes still open go into the copy too, as closing the store would keep them.
    if (handle) store::SaveScope::CommitBeforeClosing(*handle);
    else handle = OpenStore();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle->raw(), "VACUUM INTO ?1", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      const std::string target = copy.string();
      // The file name is bound, never spliced into the SQL.
      sqlite3_bind_text(statement, 1, target.c_str(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) ok = true;
    else error = sqlite3_errmsg(handle->raw());
    handle->Close();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return ok;
}

void DBConnection::Dispose() { Dispose(true); }

void DBConnection::Dispose(bool disposing) {
  if (_disposed) return;
  if (disposing) CloseStore();
  _disposed = true;
}
