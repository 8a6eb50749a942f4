#include "store/SaveFileTransfer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace store {
namespace {

// True when the file holds a Player table with a row: read-only, before anything writes it.
bool holdsAPlayer(const fs::path& file, std::string& problem) {
  sqlite3* db = nullptr;
  const std::string path = file.string();
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  bool found = false;
  if (rc == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM Player", -1, &statement, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) found = sqlite3_column_int64(statement, 0) > 0;
    else problem = "no es una partida de Granja (" + std::string(sqlite3_errmsg(db)) + ")";
    sqlite3_finalize(statement);
  } else {
    problem = "no se puede abrir (" + std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
  }
  sqlite3_close_v2(db);
  if (!found && problem.empty()) problem = "no es una partida de Granja (no tiene jugador)";
  return found;
}

}  // namespace

std::string ExportFileName(int year, int month, int day) {
  return fmt::format("granja-partida-{:04}-{:02}-{:02}.db", year, month, day);
}

fs::path ReplacedSavePath() { return host::dataFolder() / "GameData-antes-de-importar.db"; }

bool CheckSaveFile(const fs::path& file, std::string& problem) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    problem = "no se encuentra el archivo";
    return false;
  }
  if (!holdsAPlayer(file, problem)) return false;
  try {
    // The start-up check: it opens as a store, replays its log and passes the quick check.
    ConnectionSettings settings = ParseConnectionText("Filename=" + file.string() + ";Connection=direct;Log=0");
    auto handle = StoreHandle::Open(settings);
    handle->Close();
    return true;
  } catch (const std::exception& e) {
    problem = std::string("el archivo está dañado: ") + e.what();
    return false;
  }
}

bool ReplaceSave(const fs::path& file, std::string& problem) {
  if (!CheckSaveFile(file, problem)) return false;
  const fs::path store = DBConnection::StoreFilePath();
  const fs::path kept = ReplacedSavePath();
  std::error_code ec;
  // The replaced save, log merged in, as one file: written before anything is moved.
  const fs::path keptNew = kept.string() + ".nuevo";
  fs::remove(keptNew, ec);
  if (fs::exists(store, ec) && !DBConnection::CopyStoreTo(keptNew, problem)) {
    problem = "no se pudo guardar una copia de la partida actual: " + problem;
    return false;
  }
  // The picked file next to the save first, so that the last step is a rename in one folder.
  const fs::path incoming = store.string() + ".importada";
  fs::remove(incoming, ec);
  fs::copy_file(file, incoming, ec);
  if (ec) {
    problem = "no se pudo copiar el archivo: " + ec.message();
    fs::remove(keptNew, ec);
    return false;
  }
  DBConnection::CloseStore();
  fs::rename(incoming, store, ec);
  if (ec) {
    // Nothing of the current save was touched: it and its log are where they were.
    problem = "no se pudo poner la partida en su sitio: " + ec.message();
    fs::remove(incoming, ec);
    fs::remove(keptNew, ec);
    return false;
  }
  // The old save's log must not be replayed into the new one (the kept copy holds it).
  fs::remove(DBConnection::LogFilePath(), ec);
  if (fs::exists(keptNew, ec)) fs::rename(keptNew, kept, ec);
  host::noteDataWritten();
  host::log::info("Partida importada; la anterior queda en: " + kept.string());
  return true;
}

}  // namespace store
