#include "store/LogFileVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <set>

#include "store/StoreException.h"

namespace store {
namespace {

constexpr std::string_view kWalSuffix = "-wal";
constexpr std::string_view kDbWalSuffix = ".db-wal";

sqlite3_vfs* baseVfs = nullptr;
sqlite3_vfs logFileVfs;

// SQLite keeps the name it opened a file with until the file is closed, so mapped names must
// outlive their files. They are few (one per store path the process ever opens): keep them all.
const char* internName(const std::string& name) {
  static std::mutex mutex;
  static std::set<std::string> names;
  std::lock_guard lock(mutex);
  // Stored with a second NUL, the way SQLite lays out the names it hands to a file layer.
  return names.insert(name + '\0').first->c_str();
}

bool isWalName(const char* name) {
  return name && std::string_view(name).ends_with(kWalSuffix);
}

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  if ((flags & SQLITE_OPEN_WAL) && isWalName(name))
    return baseVfs->xOpen(baseVfs, internName(LogFileNameFor(name)), file, flags, outFlags);
  return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
}

int deleteFile(sqlite3_vfs*, const char* name, int syncDir) {
  if (isWalName(name)) return baseVfs->xDelete(baseVfs, LogFileNameFor(name).c_str(), syncDir);
  return baseVfs->xDelete(baseVfs, name, syncDir);
}

int accessFile(sqlite3_vfs*, const char* name, int flags, int* result) {
  if (isWalName(name)) return baseVfs->xAccess(baseVfs, LogFileNameFor(name).c_str(), flags, result);
  return baseVfs->xAccess(baseVfs, name, flags, result);
}

}  // namespace

std::string LogFileNameFor(std::string_view sqliteName) {
  if (sqliteName.ends_with(kDbWalSuffix)) {
    std::string out(sqliteName.substr(0, sqliteName.size() - kDbWalSuffix.size()));
    return out + "-log.db";
  }
  if (sqliteName.ends_with(kWalSuffix)) {
    std::string out(sqliteName.substr(0, sqliteName.size() - kWalSuffix.size()));
    return out + "-log";
  }
  return std::string(sqliteName);
}

const char* LogFileVfsName() {
  static std::once_flag once;
  static int registered = SQLITE_ERROR;
  std::call_once(once, [] {
    baseVfs = sqlite3_vfs_find(nullptr);
    if (!baseVfs) return;
    logFileVfs = *baseVfs;  // every other method stays SQLite's own
    logFileVfs.zName = "granja-log";
    logFileVfs.pNext = nullptr;
    logFileVfs.xOpen = openFile;
    logFileVfs.xDelete = deleteFile;
    logFileVfs.xAccess = accessFile;
    registered = sqlite3_vfs_register(&logFileVfs, /*makeDflt=*/0);
  });
  if (registered != SQLITE_OK)
    throw StoreException("no se pudo preparar el acceso a archivos de la base de datos", registered);
  return logFileVfs.zName;
}

}  // namespace store
