/*
 * Exports the save in two separately caught stages, opening the store and then copying it, so the
 * returned sentence tells which one failed while the exception's own text goes to the log.
 */
#include "store/SaveCopy.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>

#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/SaveCopyAside.h"
#include "store/StoreException.h"
#include "store/StoreFailureText.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace store {

std::string SaveCopy::Export(const fs::path& target) {
  const fs::path storeFile = DBConnection::StoreFilePath();
  std::error_code ec;
  // Must come before the open, which would create an empty farm where no file exists.
  if (!fs::exists(storeFile, ec)) return "no hay ninguna partida guardada en " + storeFile.parent_path().string();
  // CopyStoreAside's rename replaces an existing file, so the refusal has to happen here;
  // is_symlink also catches a dangling link, for which exists is false.
  if (fs::exists(target, ec) || fs::is_symlink(target, ec))
    return "el archivo " + target.string() + " ya existe; elige otro nombre";
  // A bare name such as "copia.db" has an empty parent, which is_directory would reject.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  if (!fs::is_directory(folder, ec))
    return "no se pudo escribir " + target.string() + ": la carpeta " + folder.string() + " no existe";
  std::unique_ptr<StoreHandle> handle;
  try {
    handle = StoreHandle::Open(ParseConnectionText(DBConnection::ConnectionText()));
  } catch (const StoreException& e) {
    host::log::error("Error al exportar la partida: " + std::string(e.what()));
    return "no se pudo abrir la partida: " + FailureCause(e.sqliteCode());
  }
  try {
    CopyStoreAside(*handle, target);  // no half-written copy is ever left under its name
    handle->Close();
  } catch (const StoreException& e) {
    host::log::error("Error al exportar la partida: " + std::string(e.what()));
    return "no se pudo escribir " + target.string() + ": " + CopyTargetCause(e.sqliteCode());
  }
  host::log::info("Partida copiada en: " + target.string());
  return {};
}

}  // namespace store
