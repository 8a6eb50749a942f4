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
// An action is whole in memory too. A step that fails inside the scope (a write, a read made
// by a write, a failure the repository absorbs into a neutral result) or a commit that fails
// undoes the whole action: its writes are rolled back, none of them reaches the file, and every
// change it made to memory is put back, newest first. Components that change what the scene
// shows register how to put it back with OnUndo as they change it (the player repository puts
// the counters back, the level system its level, the farm its plot, the pens their animal):
//
//   store::SaveScope accion;
//   store::SaveScope::OnUndo([this, antes = parcela] { Restaurar(antes); });
//   parcela.Libre = true;
//   parcelas.SaveParcela(parcela);   // if this fails, Restaurar(antes) runs when the scope ends
//
// What stays as it was without a scope:
// - Repositories keep their own lines, locks, notifications and neutral results: a step that
//   fails is logged as before, and the action goes on to its end (its further writes join the
//   transaction that is then rolled back), so that what it logs and shows stays the same.
// - A read whose failure the caller is told of (the Try... lookups, ReadResult::Failed) does
//   not undo the action: the caller decides (an action refuses, a loading plays on with a
//   default record it never writes).
// - Reads inside the scope see the scope's own writes.
// - Nothing is begun until the first write: a scope whose action writes nothing (a refusal)
//   costs nothing and never opens the store.
// - An undone action is told to the player through SaveHealth::ActionUndone (the farm's strip
//   says so and why).
//
// Nesting: a scope opened while another is open joins it; only the outermost commits. So an
// action may call another action that opens its own scope (planting calls the mission's
// progress), and a controller may wrap several actions in one scope. A failure anywhere in it
// undoes all of it.
//
// Rare cases:
// - When SQLite itself gives the transaction up (a full disk or an I/O error during a write),
//   the writes of the scope so far are undone by SQLite; the action is then undone, and its
//   remaining writes go into a new transaction that is rolled back with it.
// - A commit that fails is logged ("Error al guardar los cambios de la acción: " + message)
//   and rolled back: the whole action is then undone, in the store and in memory.
// - A scope left by an exception is undone as a failed one.
// - Maintenance that would close or replace the connection in the middle of an action (the
//   reconnect after 31 animal saves, a checkpoint, compacting) waits until the scope ends.
//   Closing or resetting the store commits the writes made so far first (rolls them back when
//   the action has already failed).
//
// Scopes belong to the frame thread, like every store use; they are not for other threads.
#include <functional>

namespace store {

class StoreHandle;

class SaveScope {
 public:
  /// Opens a scope, or joins the one already open.
  SaveScope();
  /// The outermost scope commits every write made while it was open, or, when a step or the
  /// commit failed, rolls them back and runs the undos; then runs the maintenance that waited
  /// for it. Never throws.
  ~SaveScope();
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;

  /// True while any scope is open.
  static bool IsOpen();

  /// Registers how to put back a change the open action makes to memory: run (newest first)
  /// when the action is undone, dropped when it is saved. Without an open scope there is no
  /// action to undo and `undo` is dropped.
  static void OnUndo(std::function<void()> undo);
  /// True once a step of the open scope has failed: the action will be undone at its end.
  static bool Failing();

  // --- for the store itself ------------------------------------------------------------------

  /// Called by the store before each write on `handle`: begins the scope's transaction the
  /// first time. Throws StoreException when the transaction cannot begin.
  static void BeforeWrite(StoreHandle& handle);
  /// Called by the store when a step of the open scope failed (`sqliteCode` 0 when the failure
  /// was not SQLite's): the action will be undone at the scope's end. Nothing without a scope.
  static void StepFailed(int sqliteCode) noexcept;
  /// Runs `work` now when no scope is open, else once the outermost scope has committed.
  /// Work deferred under the same `key` is run only once.
  static void AfterCommit(const char* key, std::function<void()> work);
  /// Commits what the open scope has written so far, before its connection is closed. The
  /// rest of the scope's writes then go on one by one; an action that already failed is rolled
  /// back instead. Never throws.
  static void CommitBeforeClosing(StoreHandle& handle) noexcept;
};

}  // namespace store
