#pragma once
// A thin layer over SQLite's default file system layer that gives the store's write-ahead log
// the game's own file name: "GameData.db-wal" becomes "GameData-log.db" beside the store.
// Only the log's name changes; every read, write, lock and sync is SQLite's own. With the
// exclusive locking mode SQLite keeps the log's index in memory, so no "-shm" file appears.
#include <string>
#include <string_view>

namespace store {

/// Registers the layer once (thread-safe) and returns its name for sqlite3_open_v2.
/// Throws StoreException when SQLite has no default file system layer to wrap.
const char* LogFileVfsName();

/// The log file name the layer uses for SQLite's write-ahead log name: "<dir>/X.db-wal" gives
/// "<dir>/X-log.db"; a name without ".db-wal" at its end only trades "-wal" for "-log";
/// any other name is returned unchanged.
std::string LogFileNameFor(std::string_view sqliteName);

}  // namespace store
