#pragma once
// The previous save to go back to. At each start, once the check has found the save sound,
// the game keeps a consistent single-file copy of it, "GameData-anterior.db", beside it
// (SQLite's VACUUM INTO, log merged; written under a temporary name and renamed, so a kill
// leaves the earlier copy whole). Restoring puts that copy in the save's place and keeps the
// save being replaced aside as "GameData-antes-de-restaurar-<date>.db" (with "-2", "-3" ...).
#include <filesystem>
#include <string>

#include "host/core/Date.h"

namespace store {

struct PreviousSave {
  /// "GameData-anterior.db" in the data folder.
  static std::filesystem::path File();
  /// True when there is a previous save to go back to, or one is being made.
  static bool Exists();
  /// Makes the copy of the current save through the game's shared connection (opening it if
  /// need be). Call it after a sound start check. Returns "" or, in Spanish, why there is no new copy (the
  /// earlier copy, if any, stays).
  static std::string Keep();
  /// The same copy for the game's start, made on the store's worker (LogMerger) so the first
  /// frame does not wait for it: "GameData.db" is brought up to date here (its log merged),
  /// and the worker copies that file while the game's saves go to the log; nothing merges into
  /// the file before the copy is done (a close of the store meanwhile waits for it). The copy
  /// is written under the temporary name of every copy aside (CopyInProgressName) and renamed,
  /// so a kill leaves the earlier copy whole. Failures are written to the log.
  static void KeepInBackground();
  /// Waits until a copy begun by KeepInBackground is done (tests, tools).
  static void WaitForCopy();
  /// Puts the previous save in the current one's place (once a copy being made is done); the
  /// store must be closed (DBConnection::CloseStore) and the copy must open as a sound save
  /// holding nothing the game never creates (OutsideSaveCheck). `keptAside` gets
  /// where the replaced save went. Returns "" or, in Spanish, why nothing was changed.
  static std::string Restore(const host::Date& today, std::filesystem::path& keptAside);
  /// The same with another save kept aside as the one to go back to (the save an import
  /// replaced, "GameData-antes-de-importar.db"); it stays where it is.
  static std::string RestoreFrom(const std::filesystem::path& kept, const host::Date& today,
                                 std::filesystem::path& keptAside);
};

}  // namespace store
