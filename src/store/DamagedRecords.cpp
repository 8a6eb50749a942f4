#include "store/DamagedRecords.h"

#include <algorithm>
#include <system_error>

#include "host/Log.h"
#include "store/AnimalRepository.h"
#include "store/AvisoPendiente.h"
#include "store/CellKey.h"
#include "store/DBConnection.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/PrimerosPasosRepository.h"
#include "store/SaveCopyAside.h"
#include "store/SaveHealth.h"
#include "store/StoreCollection.h"
#include "store/StoreException.h"
#include "store/StoreFaults.h"
#include "store/StoreSchema.h"

namespace fs = std::filesystem;

namespace store {
namespace {

// The store's handle and writes for the repair, through the shared connection.
class RecordScanner : public DBConnection {
 public:
  StoreHandle& Handle() {
    StoreHandle* h = Database();
    if (!h) throw std::runtime_error("no hay una conexión abierta con la base de datos");
    return *h;
  }
  void CopyAside(const fs::path& target) { CopyStoreAside(Handle(), target); }
  // A transaction of its own, not a SaveScope: a step that fails undoes every other.
  template <class Work>
  void InOneCommit(Work&& work) {
    StoreHandle& h = Handle();
    h.Execute("BEGIN");
    try {
      work();
      StoreFaults::WritePoint();
      StoreFaults::Check("commit");
      h.Execute("COMMIT");
      SaveHealth::WriteReached(h.raw());
    } catch (const std::exception& e) {
      const auto* storeFailure = dynamic_cast<const StoreException*>(&e);
      SaveHealth::WriteFailed(storeFailure ? storeFailure->sqliteCode() : 0);
      try {
        h.Execute("ROLLBACK");
      } catch (const std::exception&) {
        // Closing the connection rolls back whatever is left.
      }
      throw;
    }
  }
  void Mend(const DamagedRecords::Record& r) {
    const bool textKey = r.collection == "Parcela" || r.collection == "Animal";
    const StoreKey key = textKey ? StoreKey(std::string_view(r.key)) : StoreKey(std::int64_t{std::stoll(r.key)});
    if (!r.remade) {
      Collection(r.collection).Upsert(key, r.repaired);
    } else if (r.collection == "PrimerosPasos" && std::get<std::int64_t>(key) == PrimerosPasos::kId) {
      // A damaged guide record becomes a finished guide: it never shows again on a farm that
      // may have played for long, and never stands in the player's way. (A row under any
      // other key is one the game never reads.)
      Collection(r.collection).Upsert(key, PrimerosPasosRepository::DocumentoTerminado());
    } else {
      Collection(r.collection).Delete(key);
    }
  }
};

bool hasTable(StoreHandle& store, std::string_view name) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(store.raw(), "SELECT 1 FROM sqlite_schema WHERE type='table' AND name=?1", -1, &statement,
                              nullptr);
  if (rc != SQLITE_OK) store.Fail(rc);
  sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) store.Fail(rc);
  return rc == SQLITE_ROW;
}

// The document the game would make for the record under `key`, which gives each faulty member
// its starting value; "" for a record the game makes anew from its own lists.
std::string startingDocument(std::string_view collection, const std::string& key) {
  try {
    if (collection == "Player") return PlayerEntityRepository::StartingDocument();
    if (collection == "PrimerosPasos") return PrimerosPasosRepository::DocumentoTerminado();
    if (collection == "Parcela") return ParcelaRepository::StartingDocument(CellKey::Deserialize(key));
    if (collection == "Animal") return AnimalRepository::StartingDocument(CellKey::Deserialize(key));
  } catch (const std::exception&) {
    // A key that is no cell: the rule has the record made anew.
  }
  return {};
}

std::string count(std::size_t n, const char* one, const char* many) {
  // Only 1 takes the singular: count(1, "parcela", "parcelas") gives "1 parcela", count(3, ...)
  // gives "3 parcelas".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string joined(const std::vector<std::string>& parts) {
  std::string list;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) list += i + 1 == parts.size() ? " y " : ", ";
    list += parts[i];
  }
  return list;
}

void addOnce(std::vector<std::string>& parts, std::string part) {
  if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(std::move(part));
}

// What of the player was lost with each member, as the player knows it, in the order the
// player is told. (The key, or a member the game never wrote, is nothing of the game's.)
constexpr std::pair<const char*, const char*> kPlayerParts[] = {
    {"Monedas", "tus monedas"},
    {"Agua", "tu agua"},
    {"Level", "tu nivel"},
    {"Experience", "tu experiencia"},
    {"NivelAgua", "la mejora del pozo"},
    {"NivelMina", "la mejora de la mina"},
    {"NivelBarco", "la mejora del barco"},
    {"PiezasDes", "tus fichas de desbloqueo"},
    {"UltimaConexion", "tu racha diaria"},
    {"DiaActualRacha", "tu racha diaria"},
    {"Tiempo", "la hora y el día de la granja"},
    {"CooldownMina", "la espera de la mina"},
    {"CooldownBarco", "la espera del barco"},
    {"CooldownPozo", "la espera del pozo"},
};

// The whole player, when the record was made anew.
constexpr const char* kWholePlayer =
    "tus monedas, tu agua, tu nivel, tu experiencia, tus mejoras, tus fichas de desbloqueo, tu racha diaria, la hora "
    "de la granja y las esperas de los minijuegos y del pozo";

// What of a plot, a pen or a mission was lost with a member ("" for nothing of the game's).
std::string partOf(std::string_view collection, std::string_view member) {
  if (collection == "Parcela") {
    if (member == "SemillaPlantadaJson" || member == "Libre") return "el cultivo";
    if (member == "FertilizanteId" || member == "FertilizanteTimeRemain" || member == "MultiplicadorCrecimiento")
      return "el abono";
    if (member == "TiempoDesbloqueo" || member == "Construyendo" || member == "Desbloqueado") return "la obra";
  } else if (collection == "Animal") {
    if (member == "Edad" || member == "faseCrecimiento" || member == "SenalComida") return "el crecimiento";
  } else if (collection == "Mision") {
    if (member == "ProgresoAcumulado" || member == "NivelEscaladoActual") return "el progreso";
    if (member == "Estado") return "el estado";
  }
  return {};
}

}  // namespace

DamagedRecords DamagedRecords::Scan(StoreHandle& store, const RecordLimits& limits) {
  DamagedRecords found;
  for (const GameTable& table : GameTables()) {
    // An older save may lack a table; a store opened only to look at it does not create it.
    if (!hasTable(store, table.name)) continue;
    for (StoredRow& row : StoreCollection(store, table.name).All()) {
      std::string key = table.textKey ? std::move(row.textKey) : std::to_string(row.intKey);
      RecordVerdict verdict = CheckRecord(table.name, key, row.doc, startingDocument(table.name, key), limits);
      if (verdict.sound()) continue;
      host::log::error("Registro dañado en " + std::string(table.name) + ": " + key);
      found.records.push_back({std::string(table.name), std::move(key), std::move(verdict.faults), verdict.remake,
                               std::move(verdict.why), std::move(verdict.repaired)});
    }
  }
  return found;
}

DamagedRecords DamagedRecords::Find(const RecordLimits& limits) {
  DamagedRecords found;
  try {
    RecordScanner scanner;
    found = Scan(scanner.Handle(), limits);
  } catch (const std::exception& e) {
    found.problem = e.what();
    host::log::error("No se pudieron revisar los registros de la partida: " + found.problem);
  }
  return found;
}

DamagedRecords DamagedRecords::Repair(const host::Date& today, const RecordLimits& limits) {
  DamagedRecords found = Find(limits);
  if (found.empty() || !found.problem.empty()) return found;

  // The copy first, of the whole file as it is (log included), so nothing is lost for good.
  const fs::path storeFile = DBConnection::StoreFilePath();
  const std::string stem = "GameData-registros-dañados-" + today.format();
  std::error_code ec;
  for (int n = 1;; ++n) {
    found.copy = storeFile.parent_path() / ((n == 1 ? stem : stem + "-" + std::to_string(n)) + ".db");
    if (!fs::exists(found.copy, ec)) break;
  }
  try {
    RecordScanner scanner;
    scanner.CopyAside(found.copy);
  } catch (const std::exception& e) {
    found.problem = std::string("no se pudo guardar una copia del archivo: ") + e.what();
    host::log::error("Registros dañados sin arreglar: " + found.problem);
    found.copy.clear();
    return found;
  }
  // The repair and the notice that tells of it in one commit: a game killed after it still
  // tells the player at the next start (and one killed before it repairs again).
  try {
    RecordScanner scanner;
    // Mended before the notice is added: a damaged notice of its own goes first.
    scanner.InOneCommit([&] {
      for (const Record& r : found.records) scanner.Mend(r);
      AvisoPendiente::Add(found.PlayerMessage());
    });
  } catch (const std::exception& e) {
    found.problem = e.what();
    host::log::error("Registros dañados sin arreglar: " + found.problem);
    return found;
  }
  for (const std::string& line : found.Lines()) host::log::warning("Registro dañado rehecho: " + line);
  host::log::warning("Registros dañados rehechos: " + std::to_string(found.records.size()) +
                     "; copia del archivo en: " + found.copy.string());
  return found;
}

std::vector<std::string> DamagedRecords::Lines() const {
  std::vector<std::string> lines;
  for (const Record& r : records) {
    std::string line = r.collection + " " + r.key + ": ";
    std::vector<std::string> members;
    for (const MemberFault& f : r.faults) members.push_back(f.member + " (" + f.what + ")");
    if (r.remade)
      line += "se hace de nuevo (" + r.why + ")" + (members.empty() ? "" : "; " + joined(members));
    else
      line += joined(members);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string DamagedRecords::PlayerMessage() const {
  if (records.empty()) return {};
  std::vector<std::string> lost;
  std::vector<std::string> player;
  bool guide = false;
  bool notice = false;
  // Per collection, how many records were remade whole, and per part how many lost it.
  struct Tally {
    const char* collection;
    const char* one;
    const char* many;
    const char* remadeOne;  // after the count of records remade whole
    const char* remadeMany;
    std::size_t remade = 0;
    std::vector<std::pair<std::string, std::size_t>> parts;
  };
  Tally tallies[] = {
      {"Parcela", "parcela", "parcelas", ", que vuelve a estar libre", ", que vuelven a estar libres", 0, {}},
      {"Animal", "animal", "animales", "", "", 0, {}},
      {"Mision", "misión", "misiones", ", que empieza de nuevo", ", que empiezan de nuevo", 0, {}}};
  for (const Record& r : records) {
    if (r.collection == "PrimerosPasos") {
      guide = true;
      continue;
    }
    if (r.collection == "AvisoPendiente") {
      notice = true;
      continue;
    }
    if (r.collection == "Player") {
      if (r.remade) {
        player = {kWholePlayer};
        continue;
      }
      for (const auto& [member, part] : kPlayerParts)
        if (std::any_of(r.faults.begin(), r.faults.end(), [m = member](const MemberFault& f) { return f.member == m; }))
          addOnce(player, part);
      if (player.empty()) addOnce(player, "un dato de tu jugador que el juego no usa");
      continue;
    }
    for (Tally& t : tallies) {
      if (r.collection != t.collection) continue;
      // An animal whose kind was lost is lost whole: its pen is empty again.
      const bool whole = r.remade || (r.collection == "Animal" &&
                                      std::any_of(r.faults.begin(), r.faults.end(),
                                                  [](const MemberFault& f) { return f.member == "TipoAnimal"; }));
      if (whole) {
        ++t.remade;
        continue;
      }
      std::vector<std::string> parts;
      for (const MemberFault& f : r.faults)
        if (std::string part = partOf(r.collection, f.member); !part.empty()) addOnce(parts, part);
      if (parts.empty()) parts.push_back("un dato que el juego no usa");
      for (const std::string& part : parts) {
        auto at = std::find_if(t.parts.begin(), t.parts.end(), [&](const auto& p) { return p.first == part; });
        if (at == t.parts.end())
          t.parts.emplace_back(part, 1);
        else
          ++at->second;
      }
    }
  }
  if (!player.empty()) lost.push_back(joined(player));
  for (const Tally& t : tallies) {
    if (t.remade) lost.push_back(count(t.remade, t.one, t.many) + (t.remade == 1 ? t.remadeOne : t.remadeMany));
    for (const auto& [part, n] : t.parts) lost.push_back(part + " de " + count(n, t.one, t.many));
  }
  if (guide) lost.push_back("la guía de primeros pasos, que ya no se mostrará");
  if (notice) lost.push_back("un aviso guardado que no se podía mostrar");
  const std::string list = joined(lost);
  if (!problem.empty())
    return "Parte de tu partida está dañada (" + list + ") y no se pudo arreglar: " + problem +
           ". Esa parte empieza de nuevo mientras juegas, pero no se guardará encima.";
  return "Parte de tu partida estaba dañada y empieza de nuevo: " + list +
         ". Todo lo demás sigue como estaba. Se guardó una copia del archivo en: " + copy.string();
}

}  // namespace store
