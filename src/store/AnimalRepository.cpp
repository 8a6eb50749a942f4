#include "store/AnimalRepository.h"

#include <charconv>

#include "host/Log.h"
#include "host/core/FloatText.h"
#include "store/DocumentFields.h"
#include "store/RepositoryGuard.h"

namespace {

constexpr const char* kCollection = "Animal";
constexpr std::int32_t kSavesBeforeReconnect = 30;  // the 31st save reconnects

// The stored document: every property under its own name, in declaration order.
std::string toDocument(const Animal& a) {
  return store::DocumentWriter()
      .Text("PosicionSerializada", a.PosicionSerializada)
      .Int("TipoAnimal", a.TipoAnimal)
      .Float("Edad", a.Edad)
      .Int("faseCrecimiento", a.faseCrecimiento)
      .Bool("SenalComida", a.SenalComida)
      .Finish();
}

// The document's own PosicionSerializada is not read back; if it ever differs from the store key,
// the key wins.
Animal fromDocument(std::string_view text, std::string key) {
  store::DocumentReader r(text, kCollection);
  Animal a;
  a.PosicionSerializada = std::move(key);  // the stored key is the record's key
  a.TipoAnimal = r.Int32("TipoAnimal");
  a.Edad = r.Float("Edad");
  a.faseCrecimiento = r.Int32("faseCrecimiento");
  a.SenalComida = r.Bool("SenalComida");
  return a;
}

std::string floatText(float value) {
  char buffer[32];
  auto result = host::floatToChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The values of a record that could not be saved, so the log shows what was lost.
void writeValueLines(const Animal& a) noexcept {
  // Building these texts can throw, and this runs inside SaveAnimal's catch handler; an exception
  // leaving a noexcept function would end the program, so it is swallowed here.
  try {
    host::log::info(a.SenalComida ? "true" : "false");
    host::log::info(std::to_string(a.faseCrecimiento));
    host::log::info(floatText(a.Edad));
    host::log::info(a.PosicionSerializada);
    host::log::info(std::to_string(a.TipoAnimal));
  } catch (...) {
  }
}

}  // namespace

AnimalRepository& AnimalRepository::Instance() {
  std::lock_guard lock(_dbLock);
  if (!_instance) _instance = new AnimalRepository();  // lives for the whole process
  return *_instance;
}

std::string AnimalRepository::StartingDocument(const CellPos& posicion) { return toDocument(Animal(posicion, 0)); }

ReadResult<Animal> AnimalRepository::TryGetAnimal(const CellPos& posicion) {
  std::lock_guard lock(_dbLock);
  // The default ReadResult is the fallback for a failed read, which keeps it apart from the
  // explicit Absent below.
  return store::Guarded("Error al obtener el animal: ", ReadResult<Animal>{}, [&] {
    std::string key = Animal::SerializarVector3Int(posicion);
    std::optional<std::string> doc = Collection(kCollection).Find(std::string_view(key));
    if (!doc) return ReadResult<Animal>{ReadOutcome::Absent, std::nullopt};
    return ReadResult<Animal>{ReadOutcome::Found, fromDocument(*doc, std::move(key))};
  });
}

std::optional<Animal> AnimalRepository::GetAnimal(const CellPos& posicion) {
  return store::RecordOrNone(TryGetAnimal(posicion));
}

void AnimalRepository::SaveAnimal(const Animal& animal) {
  std::lock_guard lock(_dbLock);
  ++cont;  // before the write: a save whose write fails counts too
  try {
    const std::string doc = toDocument(animal);
    Collection(kCollection).Upsert(std::string_view(animal.PosicionSerializada), doc);
    if (cont > kSavesBeforeReconnect) {
      host::log::info("Compactando");
      // Handed to the store's worker, whose close merges the log: no merge is asked for
      // before it (that one would write the same pages into the file twice).
      ReconnectDatabase();  // handles its own failures
      cont = 0;
    }
  } catch (const StoreException& e) {
    writeValueLines(animal);
    store::WriteErrorLine("Error al guardar el animal: ", e.what());
    store::SaveScope::StepFailed(e.sqliteCode());  // the action it belongs to is undone
  } catch (const std::exception& e) {
    store::WriteErrorLine(store::kUnexpectedErrorLine, e.what());
    store::SaveScope::StepFailed(0);
  } catch (...) {
    store::WriteErrorLine(store::kUnexpectedErrorLine, "fallo desconocido");
    store::SaveScope::StepFailed(0);
  }
}

void AnimalRepository::SaveAnimales(const std::vector<Animal>& AnimalsToSave) {
  host::log::info("Accedido a Animal");
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al guardar los animales: ", [&] {
    store::StoreCollection collection = Collection(kCollection);
    collection.UpsertEach(AnimalsToSave.size(), [&](std::size_t i, std::string& key, std::string& doc) {
      key = AnimalsToSave[i].PosicionSerializada;
      doc = toDocument(AnimalsToSave[i]);
    });
  });
}

std::optional<Animal> AnimalRepository::GetOrCreateAnimal(const CellPos& posicion, std::int32_t tipo) {
  std::lock_guard lock(_dbLock);
  return store::Guarded("", std::optional<Animal>{}, [&]() -> std::optional<Animal> {
    // TryGetAnimal and SaveAnimal lock _dbLock again on this thread, which only a recursive mutex
    // allows. Holding it across both keeps another thread from saving the same cell through this
    // repository between the read and the save.
    ReadResult<Animal> found = TryGetAnimal(posicion);
    if (found.found()) return found.record;
    Animal fresh(posicion, tipo);
    // Only a cell known to have no record gets the new one saved (see GetOrCreatePlayer).
    if (found.absent()) SaveAnimal(fresh);
    // Also reached when SaveAnimal could not write, because that method absorbs its errors; a
    // returned record is therefore no proof of a stored one.
    return fresh;
  });
}

std::vector<Animal> AnimalRepository::GetAllAnimales() {
  std::lock_guard lock(_dbLock);
  return store::Guarded("Error al obtener todos los animales: ", std::vector<Animal>{}, [&] {
    std::vector<store::StoredRow> rows = Collection(kCollection).All();
    std::vector<Animal> out;
    out.reserve(rows.size());
    // The key is moved because the rows are discarded afterwards, while doc is only read. An
    // exception on one row gives the caller the empty fallback, not a partial list.
    for (store::StoredRow& row : rows) out.push_back(fromDocument(row.doc, std::move(row.textKey)));
    return out;
  });
}
