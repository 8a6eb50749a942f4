#pragma once
// The save for tools, with the game closed: a consistent single-file copy of "GameData.db" with
// its log "GameData-log.db" merged in, which `sqlite3` and any other SQLite tool can read
// (they do not know the game's log name, so the file alone may show an older farm).
#include <filesystem>
#include <string>

namespace store {

struct SaveCopy {
  /// Writes the copy to `target` (SQLite's VACUUM INTO). Refuses a `target` that exists.
  /// Opening the save replays and merges its log, as a start of the game would. Returns ""
  /// on success, else what went wrong, in Spanish (SQLite's own text goes to the log).
  /// Must run while no repository has the store open.
  static std::string Export(const std::filesystem::path& target);
};

}  // namespace store
