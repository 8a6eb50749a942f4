#include "store/SaveFileTransfer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/OutsideSaveCheck.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace store {
std::string ExportFileName(int year, int month, int day) {
  return fmt::format("granja-partida-{:04}-{:02}-{:02}.db", year, month, day);
}

fs::path ReplacedSavePath() { return host::dataFolder() / "GameData-antes-de-importar.db"; }

bool CheckSaveFile(const fs::path& file, const RecordLimits& limits, std::string& problem) {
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
