#include "store/DamagedRecords.h"

#include <system_error>

#include "host/Log.h"
#include "store/AnimalRepository.h"
#include "store/AvisoPendiente.h"
#include "store/CellKey.h"
#include "store/DBConnection.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/PrimerosPasosRepository.h"
#include "store/SaveCopyAside.h"
#include "store/SaveHealth.h"
#include "store/StoreException.h"
#include "store/StoreFaults.h"

namespace fs = std::filesystem;

namespace store {
namespace {

// The store's keys and deletions for the scan, through the shared connection.
class RecordScanner : public DBConnection {
 public:
  std::vector<std::string> Keys(std::string_view collection) { return Collection(collection).Keys(); }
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
  void Delete(std::string_view collection, const std::string& key) {
    // A damaged guide record becomes a finished guide: it never shows again on a farm that
    // may have played for long, and never stands in the player's way. (A row under any other
    // key is one the game never reads.)
    if (collection == "PrimerosPasos") {
      const std::int64_t id = std::stoll(key);
      if (id == PrimerosPasos::kId)
        Collection(collection).Upsert(StoreKey(id), PrimerosPasosRepository::DocumentoTerminado());
      else
        Collection(collection).Delete(StoreKey(id));
      return;
    }
    if (collection == "Player" || collection == "Mision")
      Collection(collection).Delete(StoreKey(std::int64_t{std::stoll(key)}));
    else
      Collection(collection).Delete(StoreKey(std::string_view(key)));
  }
};

// True when the record under `key` reads back as its record.
bool readable(std::string_view collection, const std::string& key) {
  try {
    if (collection == "Player")
      return !PlayerEntityRepository::Instance().TryGetPlayer(static_cast<std::int32_t>(std::stol(key))).failed();
    if (collection == "PrimerosPasos")
      return std::stol(key) == PrimerosPasos::kId && !PrimerosPasosRepository::Instance().TryGetPrimerosPasos().failed();
    if (collection == "Mision")
      return !MisionRepository::Instance().TryGetMision(static_cast<std::int32_t>(std::stol(key))).failed();
    const CellPos cell = CellKey::Deserialize(key);
    if (CellKey::Serialize(cell) != key) return false;  // a key the game would never find
    if (collection == "Parcela") return !ParcelaRepository::Instance().TryGetParcela(cell).failed();
    return !AnimalRepository::Instance().TryGetAnimal(cell).failed();
  } catch (const std::exception& e) {
    host::log::error("Registro con clave dañada en " + std::string(collection) + ": " + key + " (" + e.what() + ")");
    return false;
  }
}

std::string count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

DamagedRecords DamagedRecords::Find() {
  DamagedRecords found;
  try {
    RecordScanner scanner;
    for (const char* collection : {"Player", "Parcela", "Animal", "Mision", "PrimerosPasos"})
      for (const std::string& key : scanner.Keys(collection))
        if (!readable(collection, key)) found.records.push_back({collection, key});
  } catch (const std::exception& e) {
    found.problem = e.what();
    host::log::error("No se pudieron revisar los registros de la partida: " + found.problem);
  }
  return found;
}

DamagedRecords DamagedRecords::Repair(const host::Date& today) {
  DamagedRecords found = Find();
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
    scanner.InOneCommit([&] {
      for (const Record& r : found.records) scanner.Delete(r.collection, r.key);
      AvisoPendiente::Add(found.PlayerMessage());
    });
  } catch (const std::exception& e) {
    found.problem = e.what();
    host::log::error("Registros dañados sin arreglar: " + found.problem);
    return found;
  }
  host::log::warning("Registros dañados rehechos: " + std::to_string(found.records.size()) +
                     "; copia del archivo en: " + found.copy.string());
  return found;
}

std::string DamagedRecords::PlayerMessage() const {
  if (records.empty()) return {};
  std::size_t player = 0, plots = 0, animals = 0, missions = 0, guide = 0;
  for (const Record& r : records) {
    if (r.collection == "Player") ++player;
    else if (r.collection == "PrimerosPasos") ++guide;
    else if (r.collection == "Parcela") ++plots;
    else if (r.collection == "Animal") ++animals;
    else ++missions;
  }
  std::vector<std::string> lost;
  if (player) lost.push_back("tus monedas, agua, nivel y experiencia");
  if (plots) lost.push_back(count(plots, "parcela", "parcelas"));
  if (animals) lost.push_back(count(animals, "animal", "animales"));
  if (missions) lost.push_back(count(missions, "misión", "misiones"));
  if (guide) lost.push_back("la guía de primeros pasos, que ya no se mostrará");
  std::string list;
  for (std::size_t i = 0; i < lost.size(); ++i) {
    if (i > 0) list += i + 1 == lost.size() ? " y " : ", ";
    list += lost[i];
  }
  if (!problem.empty())
    return "Parte de tu partida está dañada (" + list + ") y no se pudo arreglar: " + problem +
           ". Esa parte empieza de nuevo mientras juegas, pero no se guardará encima.";
  return "Parte de tu partida estaba dañada y empieza de nuevo: " + list +
         ". Todo lo demás sigue como estaba. Se guardó una copia del archivo en: " + copy.string();
}

}  // namespace store
