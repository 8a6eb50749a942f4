/*
 * Gives tests direct control over the shared store handle and the repositories' static state.
 * Every method that touches the handle takes the store lock first, so it never swaps or uses the
 * connection while another holder of that lock is working. Store exceptions end here: they become
 * a false result or, while closing, are dropped.
 */
#include "store/StoreTestAccess.h"

#include <sqlite3.h>

#include "store/AnimalRepository.h"
#include "store/DBConnection.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"
#include "store/StoreException.h"
#include "store/StoreFaults.h"

void StoreTestAccess::ResetClassState() {
  // Faults are disarmed first, so that none is left to fail the commit and close below.
  store::StoreFaults::Clear();
  {
    const std::unique_lock lock = DBConnection::LockStore();
    if (DBConnection::_databaseInstance) {
      store::SaveScope::CommitBeforeClosing(*DBConnection::_databaseInstance);
      try {
        DBConnection::_databaseInstance->Close();
      } catch (const StoreException&) {
      }
      // Close() leaves the connection closed even when it throws, so the handle is dropped on both
      // paths; an unmerged log then stays on disk.
      DBConnection::_databaseInstance.reset();
    }
  }
  if (PlayerEntityRepository::_instance) {
    PlayerEntityRepository& players = *PlayerEntityRepository::_instance;
    players.OnMonedasChanged.Clear();
    players.OnAguaChanged.Clear();
    players.OnExperienciaChanged.Clear();
    players.OnNivelChanged.Clear();
  }
  if (AnimalRepository::_instance) AnimalRepository::_instance->cont = 0;
  if (MisionRepository::_instance) MisionRepository::_instance->OnMisionGuardada.clear();
}

bool StoreTestAccess::OpenStore() {
  const std::unique_lock lock = DBConnection::LockStore();
  if (DBConnection::_databaseInstance) return true;
  try {
    DBConnection::_databaseInstance = DBConnection::OpenStore();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool StoreTestAccess::IsStoreOpen() {
  const std::unique_lock lock = DBConnection::LockStore();
  return DBConnection::_databaseInstance != nullptr;
}

bool StoreTestAccess::Execute(const char* sql) {
  const std::unique_lock lock = DBConnection::LockStore();
  if (!DBConnection::_databaseInstance) return false;
  try {
    DBConnection::_databaseInstance->Execute(sql);
  } catch (const StoreException&) {
    return false;
  }
  return true;
}

void StoreTestAccess::ForgetStoreWithoutMerging() {
  const std::unique_lock lock = DBConnection::LockStore();
  if (!DBConnection::_databaseInstance) return;
  // SQLite normally merges the log when the last connection closes. This must be set while the
  // connection is still open, before reset() destroys it.
  sqlite3_db_config(DBConnection::_databaseInstance->raw(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  DBConnection::_databaseInstance.reset();
}
