/*
 * Decides whether a save file from elsewhere may be taken, and answers with an empty text or a
 * Spanish reason. The checks run from cheap to thorough and stop at the first refusal: the file
 * exists, opens read-only, has a player table, has no foreign objects, has player record 1, and
 * holds no damaged records. Failures thrown on the way become refusals too.
 */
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

// Returns the short reason for the player while the log gets the detail, or the reason itself when
// there is no detail.
std::string refused(const fs::path& file, const std::string& why, const std::string& detail) {
  host::log::warning("Partida rechazada (" + file.string() + "): " + (detail.empty() ? why : detail));
  return why;
}

// A query that can't be prepared or stepped counts as no table. Finalizing is harmless then, since
// SQLite accepts a null statement.
bool hasPlayerTable(StoreHandle& store) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(store.raw(), "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='Player'",
                              -1, &statement, nullptr);
  bool table = rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int64(statement, 0) > 0;
  sqlite3_finalize(statement);
  return table;
}

// "su registro Player 1 está dañado", or how many and the first.
std::string damagedText(const DamagedRecords& damaged) {
  // Needs at least one record; the caller checks empty() first.
  const DamagedRecords::Record& first = damaged.records.front();
  const std::string name = first.collection + " " + first.key;
  if (damaged.records.size() == 1) return "su registro " + name + " está dañado";
  return "tiene " + std::to_string(damaged.records.size()) + " registros dañados (el primero, " + name + ")";
}

}  // namespace

std::string CheckOutsideSave(const fs::path& file, const RecordLimits* limits, bool needsPlayer) {
  std::error_code ec;
  // The error code overload doesn't throw, so a path that can't be examined is refused like a
  // missing file.
  if (!fs::is_regular_file(file, ec)) return refused(file, "no se encuentra el archivo", {});
  try {
    OpenOptions look;
    look.readOnly = true;
    // Kept open with its foreign objects (none of them runs) so that another program's
    // database is told as no save at all rather than by what it holds.
    look.keepForeignObjects = true;
    auto handle = StoreHandle::Open(ParseConnectionText(BuildConnectionText(file)), look);
    const char* noPlayer = "no es una partida de Granja (no tiene jugador)";
    if (needsPlayer && !hasPlayerTable(*handle)) return refused(file, noPlayer, {});
    if (const auto& foreign = handle->foreignObjects(); !foreign.empty())
      return refused(file, "tiene partes que el juego no creó (" + DescribeForeignObjects(foreign) + ")", {});
    // The table alone isn't enough: it may be there without record 1.
    if (needsPlayer && !StoreCollection(*handle, "Player").Find(std::int64_t{1}).has_value())
      return refused(file, noPlayer, {});
    if (limits) {
      const DamagedRecords damaged = DamagedRecords::Scan(*handle, *limits);
      if (!damaged.empty()) {
        std::string detail;
        for (const std::string& line : damaged.Lines()) detail += (detail.empty() ? "" : "; ") + line;
        return refused(file, damagedText(damaged), detail);
      }
    }
    handle->Close();
  } catch (const StoreException& e) {
    return refused(file, PickedFileCause(e.sqliteCode()), e.what());
  } catch (const std::exception& e) {
    return refused(file, "no se pudo leer", e.what());
  }
  return {};
}

}  // namespace store
