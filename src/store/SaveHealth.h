#pragma once
// Whether the game is being saved. Every store write tells it how it went: a write that fails
// (a full disk, an I/O error, a store that could not be opened) puts it in the "not saving"
// state with the cause in Spanish; the next write that reaches the file puts it back. The
// game's screens look at `Generation()` each frame (a number, no store access) and tell the
// player once when saving stops and once when it works again.
//
// It writes no line of its own: the store's lines stay those of its operations, and the
// screen that tells the player logs what it shows.
//
// Failures of one record (a document that cannot be encoded) or injected by tests through
// StoreFaults count too: whatever the reason, that save did not happen.
#include <cstdint>
#include <string>

struct sqlite3;

namespace store {

class SaveHealth {
 public:
  /// False from a failed write until a write succeeds.
  static bool Saving();
  /// Why the last failed write failed, in Spanish (for the player); empty while saving.
  static const std::string& Cause();
  /// Grows by one at each change between saving and not saving.
  static std::uint64_t Generation();
  /// Grows by one at each player action undone because a step of it or its commit failed
  /// (store::SaveScope): the action is neither saved nor kept in memory.
  static std::uint64_t UndoneActions();
  /// Why the last undone action failed, in Spanish.
  static const std::string& UndoneCause();

  // --- for the store --------------------------------------------------------------------------
  /// A write failed with SQLite's result code (0 when the failure was not SQLite's).
  static void WriteFailed(int sqliteCode);
  /// A write reached the file (a write outside a scope, or a scope's commit).
  static void WriteSucceeded();
  /// An action was undone; `sqliteCode` is its first failure's code (0 when not SQLite's).
  static void ActionUndone(int sqliteCode);
  /// A write reached the open file of `db`: WriteSucceeded, unless the file is no longer
  /// where the save lives (its folder deleted or moved while the game runs, when the writes go
  /// on into a file nobody will find again): then a failure like a full disk's.
  static void WriteReached(sqlite3* db);
};

}  // namespace store
