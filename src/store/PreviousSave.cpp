#include "store/PreviousSave.h"

#include <sqlite3.h>

#include <system_error>

#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/OutsideSaveCheck.h"
#include "store/SaveCopyAside.h"
#include "store/StoreException.h"
#include "store/StoreFailureText.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace store {
namespace {

// The shared connection of the repositories, opened if need be.
class OpenStore : public DBConnection {
 public:
  StoreHandle& handle() {
    StoreHandle* h = Database();
    if (!h) throw StoreException("no se pudo abrir la partida", SQLITE_CANTOPEN);
    return *h;
  }
};

}  // namespace

fs::path PreviousSave::File() { return DBConnection::StoreFilePath().parent_path() / "GameData-anterior.db"; }

bool PreviousSave::Exists() {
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

std::string PreviousSave::Restore(const host::Date& today, fs::path& keptAside) {
  return RestoreFrom(File(), today, keptAside);
}

std::string PreviousSave::RestoreFrom(const fs::path& previous, const host::Date& today, fs::path& keptAside) {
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
