#include "RecordedGame.h"

#include <sqlite3.h>

#include <sstream>
#include <vector>

#include "host/DataFolder.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"

namespace layout_test {

void arrangeRecordedSave(const std::filesystem::path& dataFolder) {
  host::setDataFolder(dataFolder);
  (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // The recorded game is played on 2026-05-04, whose daily reward is claimed already: no streak
  // screen covers the farm.
  PlayerEntityRepository::Instance().SaveStreak("2026-05-04", 1, PlayerEntityRepository::DefaultPlayerId);
  Semilla thirsty(1, "Default");
  thirsty.TiempoPasado = 600;  // a carrot's whole wait: it asks for water at once
  ParcelaRepository::Instance().PlantarSemilla(CellPos{kThirstyPlot[0], kThirstyPlot[1], 0}, thirsty);
  Semilla ripe(1, "Default");
  ripe.Fase = 4;  // a carrot's last phase: ready to harvest
  ParcelaRepository::Instance().PlantarSemilla(CellPos{kRipePlot[0], kRipePlot[1], 0}, ripe);
  StoreTestAccess::ResetClassState();
  host::setDataFolder({});
}

std::map<std::string, std::string> storeDocuments(const std::filesystem::path& storeFile) {
  std::map<std::string, std::string> docs;
  sqlite3* db = nullptr;
  const std::string uri = "file:" + storeFile.string() + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    docs["error"] = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return docs;
  }
  std::vector<std::string> tables;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &s, nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  for (const std::string& table : tables) {
    // Table names come from the file's own catalogue; quoted as identifiers all the same.
    const std::string sql = "SELECT _id, doc FROM \"" + table + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      docs["error " + table] = sqlite3_errmsg(db);
      continue;
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
      const unsigned char* id = sqlite3_column_text(s, 0);
      const unsigned char* doc = sqlite3_column_text(s, 1);
      docs[table + "/" + (id ? reinterpret_cast<const char*>(id) : "")] = doc ? reinterpret_cast<const char*>(doc) : "";
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return docs;
}

long long lastEndFrame(const std::string& recording) {
  long long frames = 0;
  std::istringstream lines(recording);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("end ", 0) == 0) frames = std::stoll(line.substr(4));
  return frames;
}

}  // namespace layout_test
