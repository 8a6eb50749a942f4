#include "store/SaveScope.h"

#include <sqlite3.h>

#include <exception>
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
  // Exceptions in flight when the outermost scope opened: more at its end means it is being
  // left by one, and the action did not run to its end.
  int exceptionsAtOpen = 0;
  // The connection the scope's transaction was begun on (none before the first write).
  StoreHandle* transactionOn = nullptr;
  // A step failed: the action is undone at the end. `failureCode` is the first failure's
  // SQLite code (0 when it was not SQLite's).
  bool failed = false;
  int failureCode = 0;
  // SQLite's giving the transaction up has been logged for this action.
  bool toldGivenUp = false;
  std::vector<std::function<void()>> undos;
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

// Commits the scope's transaction; a failure is logged, the transaction rolled back and the
// action marked failed.
void commit(StoreHandle& handle) noexcept {
  if (!inTransaction(handle)) return;
  auto failed = [](int code) {
    if (state.failed) return;
    state.failed = true;
    state.failureCode = code;
  };
  try {
    StoreFaults::WritePoint();
    StoreFaults::Check("commit");
    handle.Execute("COMMIT");
    SaveHealth::WriteReached(handle.raw());
  } catch (const StoreException& e) {
    SaveHealth::WriteFailed(e.sqliteCode());
    WriteErrorLine("Error al guardar los cambios de la acción: ", e.what());
    failed(e.sqliteCode());
    rollBack(handle);
  } catch (const std::exception& e) {
    SaveHealth::WriteFailed(0);
    WriteErrorLine("Error al guardar los cambios de la acción: ", e.what());
    failed(0);
    rollBack(handle);
  }
}

// Ends the transaction of an outermost scope: committed when the action ran whole, else
// rolled back.
void finish(StoreHandle& handle) noexcept {
  if (state.failed)
    rollBack(handle);
  else
    commit(handle);
}

// Puts memory back as it was before the action, newest change first.
void undoMemory() noexcept {
  std::vector<std::function<void()>> undos = std::move(state.undos);
  state.undos.clear();
  for (auto it = undos.rbegin(); it != undos.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception& e) {
      WriteErrorLine(kUnexpectedErrorLine, e.what());
    }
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

SaveScope::SaveScope() {
  if (state.depth++ == 0) state.exceptionsAtOpen = std::uncaught_exceptions();
}

SaveScope::~SaveScope() {
  if (state.depth > 1) {
    --state.depth;
    return;
  }
  // Still open while it ends: the commit is the action's last write.
  if (std::uncaught_exceptions() > state.exceptionsAtOpen) StepFailed(0);
  if (StoreHandle* handle = std::exchange(state.transactionOn, nullptr)) finish(*handle);
  state.depth = 0;
  const bool undone = state.failed;
  const int code = state.failureCode;
  state.failed = false;
  state.failureCode = 0;
  state.toldGivenUp = false;
  if (undone) {
    undoMemory();
    SaveHealth::ActionUndone(code);
  } else {
    state.undos.clear();
  }
  runDeferred();
}

bool SaveScope::IsOpen() { return state.depth > 0; }

void SaveScope::OnUndo(std::function<void()> undo) {
  if (state.depth == 0 || !undo) return;
  state.undos.push_back(std::move(undo));
}

bool SaveScope::Failing() { return state.depth > 0 && state.failed; }

void SaveScope::StepFailed(int sqliteCode) noexcept {
  if (state.depth == 0 || state.failed) return;
  state.failed = true;
  state.failureCode = sqliteCode;
}

void SaveScope::BeforeWrite(StoreHandle& handle) {
  if (state.depth == 0) return;
  if (state.transactionOn == &handle) {
    if (inTransaction(handle)) return;
    // Begun here and gone without a commit: SQLite rolled it back after a failed write. The
    // action is undone; what it still writes goes into a transaction rolled back with it.
    if (!state.failed) StepFailed(0);
    if (!std::exchange(state.toldGivenUp, true))
      host::log::warning("La base de datos deshizo los cambios de la acción en curso; la acción se deshace entera.");
    handle.Execute("BEGIN");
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
  finish(handle);
  // The scope stays open; its next write begins on the new connection, if any.
}

}  // namespace store
