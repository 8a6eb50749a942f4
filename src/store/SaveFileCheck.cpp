#include "store/SaveFileCheck.h"

#include <sqlite3.h>

#include <system_error>

#include "host/Log.h"
#include "store/AvisoPendiente.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/SaveCopyAside.h"
#include "store/StoreException.h"
#include "store/StoreFailureText.h"
#include "store/StoreFaults.h"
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

// "GameData-objetos-ajenos-<date>.db", or with "-2", "-3" ... when taken.
fs::path foreignCopyName(const fs::path& folder, const host::Date& today) {
  const std::string stem = "GameData-objetos-ajenos-" + today.format();
  for (int n = 1;; ++n) {
    fs::path copy = folder / ((n == 1 ? stem : stem + "-" + std::to_string(n)) + ".db");
    std::error_code ec;
    if (!fs::exists(copy, ec)) return copy;
  }
}

// The copy of the file as it is, then the foreign objects out in one commit, which also keeps
// the notice of what was taken out (a game killed after it still tells the player; one killed
// before it takes them out again). "" or the problem.
std::string takeOutForeignObjects(SaveFileCheck& result, const host::Date& today) {
  const fs::path copy = foreignCopyName(DBConnection::StoreFilePath().parent_path(), today);
  try {
    store::OpenOptions repair;
    repair.keepForeignObjects = true;
    auto handle = store::StoreHandle::Open(store::ParseConnectionText(DBConnection::ConnectionText()), repair);
    try {
      store::CopyStoreAside(*handle, copy);
    } catch (const StoreException& e) {
      return std::string("no se pudo guardar una copia del archivo: ") + e.what();
    }
    SaveFileCheck cleaned = result;
    cleaned.outcome = SaveFileCheck::Outcome::Cleaned;
    cleaned.movedTo = copy;
    store::RemoveForeignObjects(handle->raw(), handle->foreignObjects(), [&] {
      // An older save may lack the notice's table, and a store holding foreign objects is
      // opened without creating any.
      handle->Execute(store::CreateGameTablesSql().c_str());
      store::AvisoPendiente::AddTo(*handle, cleaned.PlayerMessage());
    });
    handle->Close();
  } catch (const std::exception& e) {
    return e.what();
  }
  result.movedTo = copy;
  result.noticeKept = true;
  return {};
}

// The new farm's file and its log, when one was left unused.
void removeNewFarm(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  fs::remove(fs::path(file).replace_extension().string() + "-log.db", ec);
}

// A new, empty farm at `file` whose only record is the notice `text`; false (and no file) when
// it cannot be made (then the notice is told without being kept).
bool keepNewFarmWithNotice(const fs::path& file, const std::string& text) {
  try {
    auto handle = store::StoreHandle::Open(store::ParseConnectionText(store::BuildConnectionText(file)));
    store::AvisoPendiente::AddTo(*handle, text);
    handle->Close();
    return true;
  } catch (const std::exception& e) {
    host::log::error("No se pudo preparar la granja nueva con su aviso: " + std::string(e.what()));
    removeNewFarm(file);
    return false;
  }
}

}  // namespace

fs::path SaveFileCheck::NewFarmFile() { return DBConnection::StoreFilePath().parent_path() / "GameData-nueva.db"; }

SaveFileCheck SaveFileCheck::Inspect() {
  SaveFileCheck result;
  std::error_code ec;
  if (!fs::exists(DBConnection::StoreFilePath(), ec)) return result;  // a folder there exists too
  try {
    store::ConnectionSettings settings = store::ParseConnectionText(DBConnection::ConnectionText());
    store::OpenOptions look;
    look.readOnly = true;
    look.keepForeignObjects = true;
    auto handle = store::StoreHandle::Open(settings, look);
    result.foreign = handle->foreignObjects();
    handle->Close();
    result.outcome = result.foreign.empty() ? Outcome::Sound : Outcome::Foreign;
  } catch (const StoreException& e) {
    result.problem = e.what();
    result.sqliteCode = e.sqliteCode();
    result.outcome = isDamage(e.sqliteCode()) ? Outcome::Damaged : Outcome::Unusable;
  } catch (const std::exception& e) {
    result.problem = e.what();
    result.outcome = Outcome::Unusable;
  }
  return result;
}

SaveFileCheck SaveFileCheck::Run(const host::Date& today) {
  const fs::path storeFile = DBConnection::StoreFilePath();
  const fs::path logFile = DBConnection::LogFilePath();
  const fs::path newFarm = NewFarmFile();
  std::error_code ec;
  // A start killed between moving an unreadable save aside and putting the new farm (with its
  // notice) in its place: the new farm is whole, it only has to be put there.
  if (!fs::exists(storeFile, ec) && fs::is_regular_file(newFarm, ec)) {
    fs::rename(newFarm, storeFile, ec);
    if (!ec) host::log::warning("Granja nueva puesta en lugar de la partida ilegible apartada: " + storeFile.string());
  }
  removeNewFarm(newFarm);  // one left beside a save that is still there was never used
  SaveFileCheck result = Inspect();
  if (result.outcome == Outcome::Unusable)
    host::log::error("No se pudo abrir la partida guardada: " + result.problem);
  if (result.outcome == Outcome::Foreign) {
    const std::string objects = store::DescribeForeignObjects(result.foreign);
    if (std::string problem = takeOutForeignObjects(result, today); !problem.empty()) {
      // Left as it is: the store refuses to open it, so nothing of it runs and nothing is
      // saved over it.
      result.outcome = Outcome::Unusable;
      result.problem =
          "la partida tiene partes que el juego no creó (" + objects + ") y no se pudieron quitar: " + problem;
      host::log::error("No se pudo abrir la partida guardada: " + result.problem);
      return result;
    }
    result.outcome = Outcome::Cleaned;
    host::log::warning("Partes ajenas quitadas de la partida (" + objects +
                       "); copia del archivo en: " + result.movedTo.string());
    return result;
  }
  if (result.outcome != Outcome::Damaged) return result;

  fs::path movedStore, movedLog;
  chooseNames(storeFile.parent_path(), today, movedStore, movedLog);
  // The new farm first, holding the notice of the move (store::AvisoPendiente), so that a kill
  // at any step after still tells the player where the old file went.
  SaveFileCheck moved = result;
  moved.outcome = Outcome::MovedAside;
  moved.movedTo = movedStore;
  moved.noticeKept = keepNewFarmWithNotice(newFarm, moved.PlayerMessage());
  // The log before its file: a damaged log must never be replayed into the new farm.
  // Each rename is one of the kill test's write points (as the store's writes are).
  store::StoreFaults::WritePoint();
  const bool hadLog = fs::exists(logFile, ec);
  if (hadLog) {
    fs::rename(logFile, movedLog, ec);
    if (!ec)
      moved.movedLogTo = movedLog;
    else
      host::log::error("No se pudo apartar el registro de la partida ilegible: " + ec.message());
  }
  store::StoreFaults::WritePoint();
  fs::rename(storeFile, movedStore, ec);
  if (ec) {
    result.outcome = Outcome::Unusable;
    result.problem += " (no se pudo apartar el archivo: " + ec.message() + ")";
    host::log::error("No se pudo apartar la partida ilegible: " + result.problem);
    if (!moved.movedLogTo.empty()) fs::rename(movedLog, logFile, ec);  // back with its file
    removeNewFarm(newFarm);
    return result;
  }
  if (moved.noticeKept) {
    store::StoreFaults::WritePoint();
    fs::rename(newFarm, storeFile, ec);
    if (ec) {
      host::log::error("No se pudo poner la granja nueva en su sitio: " + ec.message());
      moved.noticeKept = false;
      removeNewFarm(newFarm);
    }
  }
  host::log::warning("Partida ilegible (" + result.problem + "); apartada en: " + movedStore.string());
  return moved;
}

std::string SaveFileCheck::PlayerMessage() const {
  switch (outcome) {
    case Outcome::NoSave:
    case Outcome::Sound:
      return {};
    case Outcome::Foreign:
      return "Tu partida guardada tiene partes que el juego no creó (" + store::DescribeForeignObjects(foreign) +
             "). Al empezar, el juego guardará una copia del archivo y las quitará sin que lleguen a funcionar.";
    case Outcome::Cleaned:
      return "Tu partida tenía partes que el juego no crea (" + store::DescribeForeignObjects(foreign) +
             "); se quitaron sin ejecutarse. Copia del archivo en: " + movedTo.string();
    case Outcome::MovedAside:
      return "No se pudo leer tu partida guardada. Empieza una granja nueva; el archivo anterior "
             "se guardó en: " + movedTo.string();
    case Outcome::Unusable:
    case Outcome::Damaged:
      return "No se pudo abrir tu partida guardada: " + store::FailureCause(sqliteCode) +
             ". El archivo no se ha tocado y no se guardará nada hasta que se pueda abrir.";
  }
  return {};
}
