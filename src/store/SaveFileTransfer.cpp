#include "store/SaveFileTransfer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/OutsideSaveCheck.h"
#include "store/StoreFailureText.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace store {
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

bool CheckSaveFile(const fs::path& file, const RecordLimits& limits, std::string& problem) {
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
  // The start-up checks, looking only: it opens as a store and passes the quick check, holds
  // nothing the game never creates, holds a player, and every record keeps the record rule.
  problem = CheckOutsideSave(file, &limits, /*needsPlayer=*/true);
  return problem.empty();
}

bool ReplaceSave(const fs::path& file, const RecordLimits& limits, std::string& problem) {
  if (!CheckSaveFile(file, limits, problem)) return false;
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
