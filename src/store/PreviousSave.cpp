#include "store/PreviousSave.h"

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <system_error>

#include "host/Log.h"
#include "host/core/ProcessState.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/LogMerger.h"
#include "store/OutsideSaveCheck.h"
#include "store/SaveCopyAside.h"
#include "store/StoreException.h"
#include "store/StoreFailureText.h"
#include "store/StoreHandle.h"
#include "store/StoreSchema.h"

namespace fs = std::filesystem;

namespace store {
namespace {

// A copy begun by KeepInBackground and not yet done: the previous save is on its way.
std::atomic<bool> copyPending{false};
const host::ProcessReset resetCopy{[] {
  LogMerger::WaitUntilIdle();
  copyPending = false;
}};

// The shared connection of the repositories, opened if need be.
class OpenStore : public DBConnection {
 public:
  StoreHandle& handle() {
    StoreHandle* h = Database();
    // Throwing on a null handle gives Keep a single failure path, with a code for FailureCause.
    if (!h) throw StoreException("no se pudo abrir la partida", SQLITE_CANTOPEN);
    return *h;
  }
};

// "file:" URI of a path, with the characters a URI gives a meaning escaped.
std::string fileUri(const fs::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri;
}

// Copies the store file as it stands into `temporary`. The file is opened read-only as
// immutable (no locks, no log): the game's own connection keeps its exclusive lock, and the
// worker runs no merge into the file meanwhile. "" or SQLite's words.
std::string copyStoreFile(const fs::path& storeFile, const fs::path& temporary) {
  sqlite3* db = nullptr;
  const std::string uri = fileUri(storeFile) + "?immutable=1";
  std::string problem;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : "no se pudo abrir";
  } else {
    // The file was checked at this start, but like every store it is opened with the defences on.
    try {
      ApplyDefences(db);
    } catch (const StoreException& e) {
      sqlite3_close(db);
      return e.what();
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      const std::string target = temporary.string();
      sqlite3_bind_text(statement, 1, target.c_str(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) problem = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return problem;
}

}  // namespace

fs::path PreviousSave::File() { return DBConnection::StoreFilePath().parent_path() / "GameData-anterior.db"; }

bool PreviousSave::Exists() {
  if (copyPending) return true;
  std::error_code ec;
  return fs::is_regular_file(File(), ec);
}

std::string PreviousSave::Keep() {
  const fs::path target = File();
  try {
    OpenStore store;  // the game's own connection: the copy needs no second one
    CopyStoreAside(store.handle(), target);  // replaces the earlier copy in one step
  } catch (const StoreException& e) {
    host::log::error("Error al guardar la copia de la partida anterior: " + std::string(e.what()));
    return "no se pudo guardar la copia de la partida anterior: " + FailureCause(e.sqliteCode());
  }
  host::log::info("Copia de la partida anterior guardada en: " + target.string());
  return {};
}

void PreviousSave::KeepInBackground() {
  const fs::path storeFile = DBConnection::StoreFilePath();
  try {
    OpenStore store;
    store.handle().Checkpoint();  // the file alone holds the whole save (cheap: the start's check merged it)
  } catch (const StoreException& e) {
    host::log::error("Error al guardar la copia de la partida anterior: " + std::string(e.what()));
    return;
  }
  copyPending = true;
  LogMerger::Run([storeFile] {
    struct Done {
      ~Done() { copyPending = false; }
    } done;
    const fs::path target = storeFile.parent_path() / "GameData-anterior.db";
    // The same temporary name as every other copy aside, so a copy killed on the way is
    // removed by the next copy to that name, whichever way it is made.
    const fs::path temporary = CopyInProgressName(target);
    const auto removeTemporary = [&temporary] {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      fs::remove(temporary.string() + "-journal", ignored);
    };
    removeTemporary();
    std::string problem = copyStoreFile(storeFile, temporary);
    std::error_code ec;
    if (problem.empty()) {
      fs::rename(temporary, target, ec);  // replaces the earlier copy in one step
      if (ec) problem = ec.message();
    }
    if (!problem.empty()) {
      removeTemporary();
      host::log::error("Error al guardar la copia de la partida anterior: " + problem);
      return;
    }
    host::log::info("Copia de la partida anterior guardada en: " + target.string());
  });
}

void PreviousSave::WaitForCopy() { LogMerger::WaitUntilIdle(); }

std::string PreviousSave::Restore(const host::Date& today, fs::path& keptAside) {
  return RestoreFrom(File(), today, keptAside);
}

std::string PreviousSave::RestoreFrom(const fs::path& previous, const host::Date& today, fs::path& keptAside) {
  WaitForCopy();  // the copy of this start, when it is still being made
  const fs::path current = DBConnection::StoreFilePath();
  const fs::path currentLog = DBConnection::LogFilePath();
  std::error_code exists;
  if (!fs::is_regular_file(previous, exists)) return "no hay ninguna partida anterior";
  // Opened with the defences on and refused with anything of its own (its records are mended
  // by the start check that follows, as the player's own save is).
  if (std::string problem = CheckOutsideSave(previous, nullptr, /*needsPlayer=*/false); !problem.empty()) {
    host::log::error("La partida anterior está dañada: " + problem);
    return "la partida anterior está dañada";
  }
  // The save being replaced goes aside first (with its log, if it has one left).
  const fs::path folder = current.parent_path();
  const std::string stem = "GameData-antes-de-restaurar-" + today.format();
  fs::path aside, asideLog;
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
    aside = folder / (base + ".db");
    asideLog = folder / (base + "-log.db");
    if (!fs::exists(aside, ec) && !fs::exists(asideLog, ec)) break;
  }
  const bool hadCurrent = fs::exists(current, ec);
  if (hadCurrent) {
    fs::rename(current, aside, ec);
    if (ec) {
      host::log::error("No se pudo apartar la partida actual: " + ec.message());
      return "no se pudo apartar la partida actual";
    }
  }
  const bool hadLog = fs::exists(currentLog, ec);
  if (hadLog) fs::rename(currentLog, asideLog, ec);
  fs::copy_file(previous, current, ec);
  if (ec) {
    host::log::error("No se pudo copiar la partida anterior: " + ec.message());
    // Put the current save back: nothing changed.
    std::error_code back;
    fs::remove(current, back);
    if (hadCurrent) fs::rename(aside, current, back);
    if (hadLog) fs::rename(asideLog, currentLog, back);
    return "no se pudo copiar la partida anterior";
  }
  keptAside = hadCurrent ? aside : fs::path{};
  host::log::info("Partida anterior restaurada; la que había se guardó en: " + aside.string());
  return {};
}

}  // namespace store
