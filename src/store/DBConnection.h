#pragma once
// The game store's one shared connection and its maintenance. Every repository derives from
// DBConnection and reaches the store only through `Database` (and `Collection`, which reads it).
//
// The store is the SQLite file "GameData.db" in the host's data folder, opened with the
// connection text "Filename=<path>;Connection=direct;Log=0". Its write-ahead log is the file
// "GameData-log.db" beside it (see StoreHandle for the settings and what a crash can lose).
//
// Locks: `_lock` guards the shared handle and is held only for the short open, reconnect,
// checkpoint, compact, reset and close steps; a repository takes its own lock first, never
// while holding `_lock`. The handle that `Database` returns is used after `_lock` is released,
// so all store use must come from one thread (the game's frame thread). The one exception is
// the reconnect, which runs on the store's worker (store::LogMerger) while the frame goes on:
// every step that takes `_lock` waits for a reconnect in flight first.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "host/Log.h"
#include "store/StoreCollection.h"
#include "store/StoreHandle.h"

struct StoreTestAccess;

class DBConnection {
 public:
  /// The finalizer: marks this object disposed and never closes the shared store.
  virtual ~DBConnection();
  DBConnection(const DBConnection&) = delete;
  DBConnection& operator=(const DBConnection&) = delete;

  /// Closes the store, deletes the log file "GameData-log.db" if it is still there, and opens
  /// the store again. Writes "Archivo de log eliminado correctamente." (only when a log file
  /// was deleted) and "Base de datos reconectada correctamente.", or on a failure
  /// "Error al reconectar la base de datos: " + message. When closing could not merge the
  /// log, the log holds saves and is kept; the next use opens the store again and replays it.
  /// The work runs on the store's worker and this returns at once (closing merges the log,
  /// two syncs of the disk that no frame should wait for); the next store use waits for it,
  /// and its lines keep their place in the log (host::log::Slot). Without a worker (the
  /// browser) it runs here.
  void ReconnectDatabase();
  /// Returns once no reconnect is in flight (every store step waits so first).
  static void WaitForReconnect();
  /// Merges the log into the store file when the store is open (it is never opened here), then
  /// writes "Checkpoint ejecutado para evitar crecimiento del archivo log.".
  void PerformCheckpoint();
  /// When the store is open: checkpoints, rewrites the file compactly and writes
  /// "Base de datos compactada correctamente."; does nothing at all when it is closed.
  void CompactDatabase();
  /// Deletes "GameData.db" (writes "Base de datos eliminada." when it existed), then closes
  /// the store and removes a log left beside the deleted file (it would otherwise be replayed
  /// into the new store); the next use creates a fresh, empty store.
  void ResetDatabase();
  /// Closes the shared store for every repository ("Conexión a la base de datos cerrada.")
  /// and marks this object disposed; a second call does nothing. The repository keeps working:
  /// its next operation opens the store again.
  void Dispose();

  /// Closes the shared store with Dispose's lines, without needing a repository: the host
  /// calls it when the program ends normally, so the log is merged into "GameData.db".
  static void CloseStore();

  /// Writes a consistent copy of the whole store (its log merged in) to the new file `copy`
  /// (SQLite's VACUUM INTO), opening the store for it and closing it again, so a program that
  /// calls this before the start-up check leaves the check as it was. False, with the store's
  /// words in `error`, when the store cannot be opened or the copy cannot be written.
  static bool CopyStoreTo(const std::filesystem::path& copy, std::string& error);

  /// The store file: "GameData.db" in host::dataFolder().
  static std::filesystem::path StoreFilePath();
  /// The log file: "GameData-log.db" beside the store file.
  static std::filesystem::path LogFilePath();
  /// "Filename=" + StoreFilePath() + ";Connection=direct;Log=0".
  static std::string ConnectionText();

 protected:
  /// Opens the store if it is not open yet (and drops the handle): creating any repository
  /// opens the store.
  DBConnection();

  /// The open store, opening it when none is open: writes "Base de datos conectada en: " +
  /// path, or "Error al conectar a la base de datos: " + message and yields nullptr (the next
  /// read tries again).
  store::StoreHandle* Database();

  /// One collection of the open store for one store step (reads `Database` anew). Throws a
  /// plain std::runtime_error, not a store failure, when there is no open store.
  store::StoreCollection Collection(std::string_view name);

  /// The closing step; `disposing` false (the finalizer) only marks this object disposed.
  virtual void Dispose(bool disposing);

 private:
  friend struct StoreTestAccess;
  // Opens with the connection text; throws StoreException. Caller holds _lock.
  static std::unique_ptr<store::StoreHandle> OpenStore();
  // Closes the handle with Dispose's lines. Caller holds _lock.
  static void CloseLocked();
  // WaitForReconnect, then _lock.
  static std::unique_lock<std::mutex> LockStore();
  // The reconnect itself, its lines written through `lines`. Caller holds _lock.
  static void ReconnectLocked(host::log::Slot& lines);

  static inline std::unique_ptr<store::StoreHandle> _databaseInstance;
  static inline std::mutex _lock;
  // A reconnect handed to the worker and not ended yet.
  static inline std::mutex _reconnectMutex;
  static inline std::condition_variable _reconnectEnded;
  static inline bool _reconnecting = false;
  bool _disposed = false;
};
