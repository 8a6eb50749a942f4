/*
 * Decides at start whether the saved game can be used. Inspect opens and closes the store and
 * sorts the result into an outcome; Run acts on it, renaming a damaged store and its log to a free
 * dated name. PlayerMessage then turns the stored outcome, path and code into text for the player.
 */
#include "store/SaveFileCheck.h"

#include <sqlite3.h>

#include <system_error>

#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/StoreException.h"
#include "store/StoreFailureText.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace {

// A damaged file, as opposed to one that is merely busy or forbidden: only these are moved.
bool isDamage(int sqliteCode) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = sqliteCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// "GameData-ilegible-<date>.db", or with "-2", "-3" ... when taken (also by its log's name).
void chooseNames(const fs::path& folder, const host::Date& today, fs::path& store, fs::path& log) {
  const std::string stem = "GameData-ilegible-" + today.format();
  for (int n = 1;; ++n) {
    const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
    store = folder / (base + ".db");
    log = folder / (base + "-log.db");
    std::error_code ec;
    if (!fs::exists(store, ec) && !fs::exists(log, ec)) return;
  }
}

}  // namespace

SaveFileCheck SaveFileCheck::Inspect() {
  SaveFileCheck result;
  std::error_code ec;
  // The default outcome is NoSave, so returning here reports a first start.
  if (!fs::exists(DBConnection::StoreFilePath(), ec)) return result;  // a folder there exists too
  try {
    store::ConnectionSettings settings = store::ParseConnectionText(DBConnection::ConnectionText());
    auto handle = store::StoreHandle::Open(settings);
    handle->Close();
    // Set only once both Open and Close have returned without throwing.
    result.outcome = Outcome::Sound;
  } catch (const StoreException& e) {
    result.problem = e.what();
    result.sqliteCode = e.sqliteCode();
    result.outcome = isDamage(e.sqliteCode()) ? Outcome::Damaged : Outcome::Unusable;
  } catch (const std::exception& e) {
    // sqliteCode stays 0 here, since this failure carries no SQLite code.
    result.problem = e.what();
    result.outcome = Outcome::Unusable;
  }
  return result;
}

SaveFileCheck SaveFileCheck::Run(const host::Date& today) {
  const fs::path storeFile = DBConnection::StoreFilePath();
  const fs::path logFile = DBConnection::LogFilePath();
  std::error_code ec;
  SaveFileCheck result = Inspect();
  if (result.outcome == Outcome::Unusable)
    host::log::error("No se pudo abrir la partida guardada: " + result.problem);
  if (result.outcome != Outcome::Damaged) return result;

  fs::path movedStore, movedLog;
  chooseNames(storeFile.parent_path(), today, movedStore, movedLog);
  // The store moves before its log: if this rename fails, both are still in place and the outcome
  // drops to Unusable.
  fs::rename(storeFile, movedStore, ec);
  if (ec) {
    result.outcome = Outcome::Unusable;
    result.problem += " (no se pudo apartar el archivo: " + ec.message() + ")";
    host::log::error("No se pudo apartar la partida ilegible: " + result.problem);
    return result;
  }
  result.outcome = Outcome::MovedAside;
  result.movedTo = movedStore;
  // The outcome is already MovedAside; a log that cannot be moved is reported but does not change
  // it, and movedLogTo stays empty.
  if (fs::exists(logFile, ec)) {
    fs::rename(logFile, movedLog, ec);
    if (!ec) result.movedLogTo = movedLog;
    else host::log::error("No se pudo apartar el registro de la partida ilegible: " + ec.message());
  }
  host::log::warning("Partida ilegible (" + result.problem + "); apartada en: " + movedStore.string());
  return result;
}

std::string SaveFileCheck::PlayerMessage() const {
  switch (outcome) {
    case Outcome::NoSave:
    case Outcome::Sound:
      return {};
    case Outcome::MovedAside:
      return "No se pudo leer tu partida guardada. Empieza una granja nueva; el archivo anterior "
             "se guardó en: " + movedTo.string();
    // Damaged comes from Inspect alone, which moves nothing, so the text about an untouched file
    // fits both cases.
    case Outcome::Unusable:
    case Outcome::Damaged:
      return "No se pudo abrir tu partida guardada: " + store::FailureCause(sqliteCode) +
             ". El archivo no se ha tocado y no se guardará nada hasta que se pueda abrir.";
  }
  return {};
}
