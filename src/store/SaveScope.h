#pragma once
// One player action, one commit. Open a SaveScope at the start of an action that writes more
// than one record (a harvest saves coins, experience, level, the plot and a mission); every
// store write made through any repository while it is open goes into one SQLite transaction,
// committed when the outermost scope ends. A kill or a crash in the middle of the action then
// leaves the save as it was before the action, never half of it.
//
//   void Cosechar(...) {
//     store::SaveScope accion;   // one line; the repositories are used as before
//     players.SavePlayerCoins(...);
//     players.SavePlayerExperience(...);
//     parcelas.SaveParcela(...);
//   }                            // committed here
//
// What stays as it was without a scope:
// - Repositories keep their own lines, locks, notifications and neutral results. A step that
//   fails is logged and skipped, and the steps that succeeded before and after it are still
//   committed at the end (a failing statement only undoes itself in SQLite).
// - Reads inside the scope see the scope's own writes.
// - Nothing is begun until the first write: a scope whose action writes nothing (a refusal)
//   costs nothing and never opens the store.
//
// Nesting: a scope opened while another is open joins it; only the outermost commits. So an
// action may call another action that opens its own scope (planting calls the mission's
// progress), and a controller may wrap several actions in one scope.
//
// Rare cases:
// - When SQLite itself gives the transaction up (a full disk or an I/O error during a write),
//   the writes of the scope so far are undone by SQLite; the following writes of the scope
//   are made one by one, as without a scope, and the failure is logged as usual.
// - A commit that fails is logged ("Error al guardar los cambios de la acción: " + message)
//   and rolled back: the whole action is then not saved, never half of it.
// - Maintenance that would close or replace the connection in the middle of an action (the
//   reconnect after 31 animal saves, a checkpoint, compacting) waits until the scope commits.
//   Closing or resetting the store commits the writes made so far first.
//
// Scopes belong to the frame thread, like every store use; they are not for other threads.
#include <functional>

namespace store {

class StoreHandle;

class SaveScope {
 public:
  /// Opens a scope, or joins the one already open.
  SaveScope();
  /// The outermost scope commits every write made while it was open, then runs the
  /// maintenance that waited for it. Never throws.
  ~SaveScope();
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;

  /// True while any scope is open.
  static bool IsOpen();

  // --- for the store itself ------------------------------------------------------------------

  /// Called by the store before each write on `handle`: begins the scope's transaction the
  /// first time. Throws StoreException when the transaction cannot begin.
  static void BeforeWrite(StoreHandle& handle);
  /// Runs `work` now when no scope is open, else once the outermost scope has committed.
  /// Work deferred under the same `key` is run only once.
  static void AfterCommit(const char* key, std::function<void()> work);
  /// Commits what the open scope has written so far, before its connection is closed. The
  /// rest of the scope's writes then go on one by one. Never throws.
  static void CommitBeforeClosing(StoreHandle& handle) noexcept;
};

}  // namespace store
