#include "store/OutsideSaveCheck.h"

#include <system_error>

#include "host/Log.h"
#include "store/ConnectionText.h"
#include "store/DamagedRecords.h"
#include "store/StoreCollection.h"
#include "store/StoreException.h"
#include "store/StoreFailureText.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace store {
namespace {

std::string refused(const fs::path& file, const std::string& why, const std::string& detail) {
  host::log::warning("Partida rechazada (" + file.string() + "): " + (detail.empty() ? why : detail));
  return why;
}

bool holdsAPlayer(StoreHandle& store) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(store.raw(), "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='Player'",
                              -1, &statement, nullptr);
  bool table = rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int64(statement, 0) > 0;
  sqlite3_finalize(statement);
  if (!table) return false;
  return StoreCollection(store, "Player").Find(std::int64_t{1}).has_value();
}

}  // namespace

std::string CheckOutsideSave(const fs::path& file, const RecordLimits* limits, bool needsPlayer) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return refused(file, "no se encuentra el archivo", {});
  try {
    OpenOptions look;
    look.readOnly = true;
    auto handle = StoreHandle::Open(ParseConnectionText(BuildConnectionText(file)), look);
    if (needsPlayer && !holdsAPlayer(*handle)) {
      handle->Close();
      return refused(file, "no es una partida de Granja (no tiene jugador)", {});
    }
    if (limits) {
      const DamagedRecords damaged = DamagedRecords::Scan(*handle, *limits);
      handle->Close();
      if (!damaged.empty()) {
        std::string detail;
        for (const std::string& line : damaged.Lines()) detail += (detail.empty() ? "" : "; ") + line;
        return refused(file,
                       "tiene " + std::to_string(damaged.records.size()) +
                           (damaged.records.size() == 1 ? " registro dañado" : " registros dañados") + " (" +
                           damaged.Lines().front() + (damaged.records.size() > 1 ? " ..." : "") + ")",
                       detail);
      }
    } else {
      handle->Close();
    }
  } catch (const ForeignSchemaError& e) {
    return refused(file, "tiene partes que el juego no creó (" + DescribeForeignObjects(e.objects()) + ")", {});
  } catch (const StoreException& e) {
    return refused(file, FailureCause(e.sqliteCode()), e.what());
  } catch (const std::exception& e) {
    return refused(file, "no se pudo leer", e.what());
  }
  return {};
}

}  // namespace store
