#include "store/SaveFileTransfer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/DocumentFields.h"
#include "store/StoreException.h"
#include "store/StoreFailureText.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace store {
namespace {

// The game's record tables, as a save holds them.
constexpr const char* kRecordTables[] = {"Player", "Parcela", "Animal", "Mision", "PrimerosPasos"};

// Read-only, before anything writes the file: it holds a player, and every record of the game
// is one document the game can read. False with the reason in Spanish; SQLite's text is logged.
bool recordsReadable(const fs::path& file, std::string& problem) {
  sqlite3* db = nullptr;
  const std::string path = file.string();
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  auto refuse = [&](int code, const std::string& why) {
    host::log::warning("Archivo de partida rechazado: " + std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
    problem = why;
    sqlite3_close_v2(db);
    return false;
  };
  if (rc != SQLITE_OK) return refuse(rc, PickedFileCause(rc));
  bool hasPlayer = false;
  for (const char* table : kRecordTables) {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT _id, doc FROM \"") + table + "\"";
    int step = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (step != SQLITE_OK) {
      sqlite3_finalize(statement);
      // A table missing is a save from before it (the game makes it), except the player's.
      if ((step & 0xff) == SQLITE_ERROR && std::string_view(table) != "Player") continue;
      return refuse(step, (step & 0xff) == SQLITE_ERROR ? "no es una partida de Granja (no tiene jugador)"
                                                        : PickedFileCause(step));
    }
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      const auto* doc = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      try {
        DocumentReader(doc ? doc : "", table);
      } catch (const StoreException& e) {
        const std::string name = std::string(table) + " " + (key ? key : "");
        sqlite3_finalize(statement);
        host::log::warning("Archivo de partida rechazado, registro " + name + ": " + e.what());
        problem = "su registro " + name + " está dañado";
        sqlite3_close_v2(db);
        return false;
      }
      if (std::string_view(table) == "Player" && sqlite3_column_int64(statement, 0) == 1) hasPlayer = true;
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) return refuse(step, PickedFileCause(step));
  }
  if (!hasPlayer) return refuse(SQLITE_OK, "no es una partida de Granja (no tiene jugador)");
  sqlite3_close_v2(db);
  return true;
}

}  // namespace

std::string ExportFileName(int year, int month, int day) {
  return fmt::format("granja-partida-{:04}-{:02}-{:02}.db", year, month, day);
}

fs::path ReplacedSavePath() { return host::dataFolder() / "GameData-antes-de-importar.db"; }

std::string SizeProblem(std::uintmax_t bytes) {
  if (bytes <= kMaxSaveFileBytes) return {};
  const std::uintmax_t mib = (bytes + (std::uintmax_t{1} << 20) - 1) >> 20;
  return fmt::format("es demasiado grande para ser una partida ({} MB; una partida no pasa de {} MB)", mib,
                     kMaxSaveFileBytes >> 20);
}

bool CheckSaveFile(const fs::path& file, std::string& problem) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    problem = "no se encuentra el archivo";
    return false;
  }
  const std::uintmax_t bytes = fs::file_size(file, ec);
  if (ec) {
    problem = "no se puede leer el archivo";
    return false;
  }
  if (problem = SizeProblem(bytes); !problem.empty()) return false;
  if (!recordsReadable(file, problem)) return false;
  try {
    // The start-up check: it opens as a store, replays its log and passes the quick check.
    auto handle = StoreHandle::Open(ParseConnectionText(BuildConnectionText(file)));
    handle->Close();
    return true;
  } catch (const StoreException& e) {
    host::log::warning("Archivo de partida rechazado: " + std::string(e.what()));
    problem = PickedFileCause(e.sqliteCode());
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
  std::string copyError;
  if (fs::exists(store, ec) && !DBConnection::CopyStoreTo(keptNew, copyError)) {
    host::log::error("No se pudo copiar la partida actual antes de importar: " + copyError);
    problem = "no se pudo guardar una copia de la partida actual";
    fs::remove(keptNew, ec);
    return false;
  }
  // The picked file next to the save first, so that the last step is a rename in one folder.
  const fs::path incoming = store.string() + ".importada";
  fs::remove(incoming, ec);
  fs::copy_file(file, incoming, ec);
  if (ec) {
    host::log::error("No se pudo copiar el archivo importado: " + ec.message());
    problem = "no se pudo copiar el archivo: " + FileSystemCause(ec);
    fs::remove(incoming, ec);
    fs::remove(keptNew, ec);
    return false;
  }
  DBConnection::CloseStore();
  fs::rename(incoming, store, ec);
  if (ec) {
    // Nothing of the current save was touched: it and its log are where they were.
    host::log::error("No se pudo poner la partida importada en su sitio: " + ec.message());
    problem = "no se pudo poner la partida en su sitio: " + FileSystemCause(ec);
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
