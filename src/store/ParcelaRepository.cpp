/*
 * Keeps the farm plots in the store under their cell keys, converting between Parcela and its
 * document text. Single changes go through UpdateParcela, which looks the plot up, creates it if
 * the cell has none, applies the change and saves the whole record. The lookup keeps "no record"
 * apart from "read failed", because only the first may lead to a write. The recursive calls
 * between these methods rely on the lock being one that its own thread can take again.
 */
#include "store/ParcelaRepository.h"

#include <stdexcept>

#include "host/Log.h"
#include "store/DocumentFields.h"
#include "store/RepositoryGuard.h"
#include "store/SemillaJson.h"

namespace {

constexpr const char* kCollection = "Parcela";

// The stored document: every property under its own name, in declaration order; the seed is
// a JSON text inside it (or null).
std::string toDocument(const Parcela& p) {
  return store::DocumentWriter()
      .Text("PosicionSerializada", p.PosicionSerializada)
      .Bool("Desbloqueado", p.Desbloqueado)
      .Bool("Libre", p.Libre)
      .Float("MultiplicadorCrecimiento", p.MultiplicadorCrecimiento)
      .Float("TiempoDesbloqueo", p.TiempoDesbloqueo)
      .Bool("Construyendo", p.Construyendo)
      .Int("FertilizanteId", p.FertilizanteId)
      .Float("FertilizanteTimeRemain", p.FertilizanteTimeRemain)
      .OptionalText("SemillaPlantadaJson", p.SemillaPlantadaJson)
      .Finish();
}

// The row's key wins over the "PosicionSerializada" inside the document, which is written but not
// read back.
Parcela fromDocument(std::string_view text, std::string key) {
  store::DocumentReader r(text, kCollection);
  Parcela p;
  p.PosicionSerializada = std::move(key);  // the stored key is the record's key
  p.Desbloqueado = r.Bool("Desbloqueado");
  p.Libre = r.Bool("Libre");
  p.MultiplicadorCrecimiento = r.Float("MultiplicadorCrecimiento");
  p.TiempoDesbloqueo = r.Float("TiempoDesbloqueo");
  p.Construyendo = r.Bool("Construyendo");
  p.FertilizanteId = r.Int32("FertilizanteId");
  p.FertilizanteTimeRemain = r.Float("FertilizanteTimeRemain");
  p.SemillaPlantadaJson = r.OptionalText("SemillaPlantadaJson");
  return p;
}

}  // namespace

ParcelaRepository& ParcelaRepository::Instance() {
  std::lock_guard lock(_dbLock);
  if (!_instance) _instance = new ParcelaRepository();  // lives for the whole process
  return *_instance;
}

// Needs neither lock nor store: it only builds the text that saving a new plot for this cell would
// write.
std::string ParcelaRepository::StartingDocument(const CellPos& posicion) { return toDocument(Parcela(posicion)); }

ReadResult<Parcela> ParcelaRepository::TryGetParcela(const CellPos& posicion) {
  std::lock_guard lock(_dbLock);
  return store::Guarded("Error al obtener la parcela: ", ReadResult<Parcela>{}, [&] {
    // Cell (3, 0, -2) gives the key "3,0,-2". It stays in a local because Find only gets a view of
    // it; it is moved into the record once the search is over.
    std::string key = Parcela::SerializarVector3Int(posicion);
    std::optional<std::string> doc = Collection(kCollection).Find(std::string_view(key));
    if (!doc) return ReadResult<Parcela>{ReadOutcome::Absent, std::nullopt};
    return ReadResult<Parcela>{ReadOutcome::Found, fromDocument(*doc, std::move(key))};
  });
}

std::optional<Parcela> ParcelaRepository::GetParcela(const CellPos& posicion) {
  return store::RecordOrNone(TryGetParcela(posicion));
}

void ParcelaRepository::SaveParcela(const Parcela& parcela) {
  // Logged before the lock is taken and the write tried, so the line doesn't show that the save
  // succeeded.
  host::log::info("Accedido a Parcenla");
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al guardar la parcela: ", [&] {
    const std::string doc = toDocument(parcela);
    Collection(kCollection).Upsert(std::string_view(parcela.PosicionSerializada), doc);
  });
}

// Takes no lock itself: callers hold it, so no other thread can create the plot between the read
// and the save. A stored plot comes back as it is, a missing one as a new saved plot, and after a
// failed read as an unsaved default with readFailed set. SaveParcela absorbs its failures, so a
// new plot is returned even if saving it failed.
ParcelaRepository::Lookup ParcelaRepository::GetOrCreateLookup(const CellPos& posicion) {
  ReadResult<Parcela> found = TryGetParcela(posicion);
  if (found.found()) return Lookup{std::move(found.record), false};
  Parcela fresh(posicion);
  // Only a cell known to have no record gets the new plot saved: after a failed read the
  // stored plot may well exist, and saving would replace it with a default one.
  if (found.absent()) SaveParcela(fresh);
  return Lookup{std::move(fresh), found.failed()};
}

std::optional<Parcela> ParcelaRepository::GetOrCreateParcela(const CellPos& posicion) {
  std::lock_guard lock(_dbLock);
  return store::Guarded("", std::optional<Parcela>{},
                        [&] { return GetOrCreateLookup(posicion).parcela; });
}

// A cell without a record is written twice, first as a new plot and then with the change. If the
// change throws, the second save is skipped and the stored plot stays as the lookup left it.
template <class Change>
void ParcelaRepository::UpdateParcela(const CellPos& posicion, Change&& change) {
  std::lock_guard lock(_dbLock);
  store::Guarded("", [&] {
    Lookup lookup = GetOrCreateLookup(posicion);
    if (lookup.readFailed) return;  // its line is written; never overwrite an unread plot
    if (!lookup.parcela)
      throw std::runtime_error("no hay parcela para " + Parcela::SerializarVector3Int(posicion));
    change(*lookup.parcela);
    SaveParcela(*lookup.parcela);
  });
}

std::vector<Parcela> ParcelaRepository::GetAllParcelas() {
  std::lock_guard lock(_dbLock);
  return store::Guarded("Error al obtener todas las parcelas: ", std::vector<Parcela>{}, [&] {
    std::vector<store::StoredRow> rows = Collection(kCollection).All();
    std::vector<Parcela> out;
    out.reserve(rows.size());
    // The loop variable isn't const so that each key can be moved out of its row; the rows are not
    // used afterwards.
    for (store::StoredRow& row : rows) out.push_back(fromDocument(row.doc, std::move(row.textKey)));
    return out;
  });
}

void ParcelaRepository::PlantarSemilla(const CellPos& posicion, const Semilla& semilla) {
  UpdateParcela(posicion, [&](Parcela& p) {
    // The seed comes first because encoding it can throw, and then nothing is saved. Both fields
    // go into one save, so the record doesn't show a planted seed on a plot still marked free.
    p.SetSemillaPlantada(semilla);
    p.Libre = false;
  });
}

void ParcelaRepository::UnlockParcela(const CellPos& posicion) {
  // Sets the flag alone; unlike Parcela::Desbloquear, it leaves Construyendo and TiempoDesbloqueo
  // as they were.
  UpdateParcela(posicion, [](Parcela& p) { p.Desbloqueado = true; });
}

void ParcelaRepository::SetParcelaLibre(const CellPos& posicion, bool libre) {
  // Leaves SemillaPlantadaJson alone, so freeing a plot this way doesn't remove its stored seed.
  UpdateParcela(posicion, [&](Parcela& p) { p.Libre = libre; });
}

void ParcelaRepository::DeleteParcela(const CellPos& posicion) {
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al eliminar parcela: ", [&] {
    std::string key = Parcela::SerializarVector3Int(posicion);
    Collection(kCollection).Delete(std::string_view(key));
  });
}

void ParcelaRepository::SaveParcelas(const std::vector<Parcela>& parcelasList) {
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al guardar parcelas: ", [&] {
    // The collection is fetched first, also for an empty list: with no store that is reported.
    Collection(kCollection).UpsertEach(parcelasList.size(), [&](std::size_t i, std::string& key, std::string& doc) {
      key = parcelasList[i].PosicionSerializada;
      doc = toDocument(parcelasList[i]);
    });
  });
}

void ParcelaRepository::DeleteAllParcelas() {
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al eliminar todas las parcelas: ", [&] { Collection(kCollection).DeleteAll(); });
}
