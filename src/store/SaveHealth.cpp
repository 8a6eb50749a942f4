#include "store/SaveHealth.h"

#include <sqlite3.h>

#include "host/core/ProcessState.h"
#include "store/StoreFailureText.h"

namespace store {
namespace {

struct Health {
  bool saving = true;
  std::string cause;
  std::uint64_t generation = 0;
  std::uint64_t undone = 0;
  std::string undoneCause;
};

Health health;

// A fresh process is saving.
const host::ProcessReset resetHealth{[] { health = Health{}; }};

}  // namespace

bool SaveHealth::Saving() { return health.saving; }

const std::string& SaveHealth::Cause() { return health.cause; }

std::uint64_t SaveHealth::Generation() { return health.generation; }

void SaveHealth::WriteFailed(int sqliteCode) {
  std::string cause = FailureCause(sqliteCode);
  // Repeating the same cause changes nothing, so ten full-disk failures in a row raise generation
  // once; a different cause raises it again.
  if (!health.saving && cause == health.cause) return;
  health.saving = false;
  health.cause = std::move(cause);
  ++health.generation;
}

void SaveHealth::WriteReached(sqlite3* db) {
  // One stat of the file's path against the open file (SQLite's own check, in every VFS that
  // keeps files on a disk); a VFS without it says "not moved".
  int moved = 0;
  if (db && sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0)
    WriteFailed(SQLITE_READONLY_DBMOVED);
  else
    WriteSucceeded();
}

void SaveHealth::WriteSucceeded() {
  if (health.saving) return;
  health.saving = true;
  health.cause.clear();
  ++health.generation;
}

std::uint64_t SaveHealth::UndoneActions() { return health.undone; }

const std::string& SaveHealth::UndoneCause() { return health.undoneCause; }

void SaveHealth::ActionUndone(int sqliteCode) {
  health.undoneCause = FailureCause(sqliteCode);
  ++health.undone;
}

}  // namespace store
