#include "store/SaveScope.h"

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "host/Log.h"
#include "host/core/ProcessState.h"
#include "store/RepositoryGuard.h"
#include "store/SaveHealth.h"
#include "store/StoreException.h"
#include "store/StoreFaults.h"
#include "store/StoreHandle.h"

namespace store {
namespace {

struct ScopeState {
  int depth = 0;
  // The connection the scope's transaction was begun on (none before the first write).
  StoreHandle* transactionOn = nullptr;
  // SQLite gave the transaction up: the rest of the scope writes one by one.
  bool givenUp = false;
  std::vector<std::pair<std::string, std::function<void()>>> deferred;
};

ScopeState state;

// A fresh process has no scope open and nothing waiting for one.
const host::ProcessReset resetScopes{[] { state = ScopeState{}; }};

bool inTransaction(StoreHandle& handle) { return sqlite3_get_autocommit(handle.raw()) == 0; }

void rollBack(StoreHandle& handle) noexcept {
  if (!inTransaction(handle)) return;
  try {
    handle.Execute("ROLLBACK");
  } catch (const std::exception&) {
    // Closing the connection rolls back whatever is left.
  }
}

// Commits the scope's transaction; a failure is logged and the transaction rolled back.
void commit(StoreHandle& handle) noexcept {
  if (!inTransaction(handle)) return;
  try {
    StoreFaults::WritePoint();
    StoreFaults::Check("commit");
    handle.Execute("COMMIT");
    SaveHealth::WriteReached(handle.raw());
  } catch (const StoreException& e) {
    SaveHealth::WriteFailed(e.sqliteCode());
    WriteErrorLine("Error al guardar los cambios de la acción: ", e.what());
    rollBack(handle);
  } catch (const std::exception& e) {
    SaveHealth::WriteFailed(0);
    WriteErrorLine("Error al guardar los cambios de la acción: ", e.what());
    rollBack(handle);
  }
}

void runDeferred() noexcept {
  std::vector<std::pair<std::string, std::function<void()>>> work = std::move(state.deferred);
  state.deferred.clear();
  for (auto& [key, run] : work) {
    try {
      run();
    } catch (const std::exception& e) {
      WriteErrorLine(kUnexpectedErrorLine, e.what());
    }
  }
}

}  // namespace

SaveScope::SaveScope() { ++state.depth; }

SaveScope::~SaveScope() {
  if (--state.depth > 0) return;
  if (StoreHandle* handle = std::exchange(state.transactionOn, nullptr)) commit(*handle);
  state.givenUp = false;
  runDeferred();
}

bool SaveScope::IsOpen() { return state.depth > 0; }

void SaveScope::BeforeWrite(StoreHandle& handle) {
  if (state.depth == 0 || state.givenUp) return;
  if (state.transactionOn == &handle) {
    if (inTransaction(handle)) return;
    // Begun here and gone without a commit: SQLite rolled it back after a failed write.
    state.givenUp = true;
    state.transactionOn = nullptr;
    host::log::warning("La base de datos deshizo los cambios de la acción en curso; lo que queda se guarda paso a paso.");
    return;
  }
  if (inTransaction(handle)) return;  // someone else's transaction (a list save): join it
  handle.Execute("BEGIN");
  state.transactionOn = &handle;
}

void SaveScope::AfterCommit(const char* key, std::function<void()> work) {
  if (state.depth == 0) {
    work();
    return;
  }
  for (const auto& waiting : state.deferred)
    if (waiting.first == key) return;
  state.deferred.emplace_back(key, std::move(work));
}

void SaveScope::CommitBeforeClosing(StoreHandle& handle) noexcept {
  if (state.transactionOn != &handle) return;
  state.transactionOn = nullptr;
  commit(handle);
  // The scope stays open; its next write begins on the new connection, if any.
}

}  // namespace store
