#include "store/MisionRepository.h"

#include "store/DocumentFields.h"
#include "store/RepositoryGuard.h"
#include "store/SaveScope.h"

namespace {

constexpr const char* kCollection = "Mision";

// The stored document: every property under its own name, in declaration order; absent
// optional values are null.
std::string toDocument(const Mision& m) {
  // These names are the stored format: fromDocument reads the same ones and WhereEstado queries
  // "Estado", so a name changed here alone would part the writer from its readers.
  return store::DocumentWriter()
      .Int("Id", m.Id)
      .Text("Titulo", m.Titulo)
      .Int("NivelRequerido", m.NivelRequerido)
      .OptionalInt("RecompensaMonedas", m.RecompensaMonedas)
      .Int("ProgresoRequerido", m.ProgresoRequerido)
      .Int("ProgresoAcumulado", m.ProgresoAcumulado)
      .OptionalFloat("LimiteTiempo", m.LimiteTiempo)
      .Text("Estado", m.Estado)
      .OptionalInt("IDDesbloqueo", m.IDDesbloqueo)
      .OptionalIntList("Escalado", m.Escalado)
      .OptionalInt("NivelEscaladoActual", m.NivelEscaladoActual)
      .Bool("Escalable", m.Escalable)
      .Bool("Especial", m.Especial)
      .Finish();
}

// Takes the identity from the row's key and not from the document's own "Id", which is written but
// not read back. The narrowing cast loses nothing for keys saved here, since SaveMision widens
// them from a 32-bit Id.
Mision fromDocument(std::string_view text, std::int64_t key) {
  store::DocumentReader r(text, kCollection);
  Mision m;
  m.Id = static_cast<std::int32_t>(key);  // the stored key is the record's key
  m.Titulo = r.Text("Titulo");
  m.NivelRequerido = r.Int32("NivelRequerido");
  m.RecompensaMonedas = r.OptionalInt32("RecompensaMonedas");
  m.ProgresoRequerido = r.Int32("ProgresoRequerido");
  m.ProgresoAcumulado = r.Int32("ProgresoAcumulado");
  m.LimiteTiempo = r.OptionalFloat("LimiteTiempo");
  m.Estado = r.Text("Estado");
  m.IDDesbloqueo = r.OptionalInt32("IDDesbloqueo");
  m.Escalado = r.OptionalInt32List("Escalado");
  m.NivelEscaladoActual = r.OptionalInt32("NivelEscaladoActual");
  m.Escalable = r.Bool("Escalable");
  m.Especial = r.Bool("Especial");
  return m;
}

std::vector<Mision> fromRows(std::vector<store::StoredRow>& rows) {
  std::vector<Mision> out;
  out.reserve(rows.size());
  for (const store::StoredRow& row : rows) out.push_back(fromDocument(row.doc, row.intKey));
  return out;
}

}  // namespace

MisionRepository& MisionRepository::Instance() {
  std::lock_guard lock(_dbLock);
  if (!_instance) _instance = new MisionRepository();  // lives for the whole process
  return *_instance;
}

ReadResult<Mision> MisionRepository::TryGetMision(std::int32_t id) {
  std::lock_guard lock(_dbLock);
  return store::Guarded("Error al obtener la misión: ", ReadResult<Mision>{}, [&] {
    std::optional<std::string> doc = Collection(kCollection).Find(std::int64_t{id});
    if (!doc) return ReadResult<Mision>{ReadOutcome::Absent, std::nullopt};
    return ReadResult<Mision>{ReadOutcome::Found, fromDocument(*doc, id)};
  });
}

std::optional<Mision> MisionRepository::GetMision(std::int32_t id) { return store::RecordOrNone(TryGetMision(id)); }

// Writes first and announces after, so a write that throws skips both the listeners and the undo
// step. A listener may call back into this class on the same thread, as the lock is recursive.
void MisionRepository::SaveMision(const Mision& mision) {
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al guardar la misión: ", [&] {
    const std::string doc = toDocument(mision);
    Collection(kCollection).Upsert(std::int64_t{mision.Id}, doc);
    OnMisionGuardada.invoke("MisionRepository::OnMisionGuardada", mision);
    // An undone action announces the mission as the store holds it again (read after the
    // rollback), so what follows missions shows it as it was.
    store::SaveScope::OnUndo([this, id = mision.Id] {
      // Only the id was captured, so the record is read anew. A mission that the undone action had
      // created is no longer found, and nothing is announced for it.
      const ReadResult<Mision> stored = TryGetMision(id);
      if (stored.found()) OnMisionGuardada.invoke("MisionRepository::OnMisionGuardada", *stored.record);
    });
  });
}

std::vector<Mision> MisionRepository::GetAllMisiones() {
  std::lock_guard lock(_dbLock);
  return store::Guarded("Error al obtener todas las misiones: ", std::vector<Mision>{}, [&] {
    std::vector<store::StoredRow> rows = Collection(kCollection).All();
    return fromRows(rows);
  });
}

std::vector<Mision> MisionRepository::WhereEstado(std::string_view estado, std::string_view storeErrorLine) {
  std::lock_guard lock(_dbLock);
  return store::Guarded(storeErrorLine, std::vector<Mision>{}, [&] {
    std::vector<store::StoredRow> rows = Collection(kCollection).WhereEquals("Estado", estado);
    return fromRows(rows);
  });
}

std::vector<Mision> MisionRepository::GetMisionesCompletadas() {
  return WhereEstado("Completada", "Error al obtener misiones completadas: ");
}

std::vector<Mision> MisionRepository::GetMisionesEnProgreso() {
  // The text differs in case from Mision::EstadoEnProgreso; it finds those records because the
  // query ignores letter case.
  return WhereEstado("En progreso", "Error al obtener misiones en progreso: ");
}

std::vector<Mision> MisionRepository::GetMisionesBloqueadas() {
  return WhereEstado("Bloqueada", "Error al obtener misiones bloqueadas: ");
}

void MisionRepository::ActualizarBloqueos(std::int32_t lvl) {
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al actualizar los bloqueos de misiones: ", [&] {
    std::vector<store::StoredRow> rows = Collection(kCollection).All();
    for (Mision& mision : fromRows(rows)) {
      // This test is exact, unlike the query behind GetMisionesBloqueadas: a state written
      // "bloqueada" would be listed there but skipped here.
      if (mision.Estado != Mision::EstadoBloqueada) continue;
      mision.Desbloquear(lvl);
      // Saved and announced even if still locked: at lvl 3, a mission requiring 3 is saved as "En
      // Progreso" and one requiring 5 is saved again as "Bloqueada". SaveMision absorbs its own
      // failure, so one failed save doesn't stop the loop.
      SaveMision(mision);
    }
  });
}

void MisionRepository::DeleteMision(std::int32_t id) {
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al eliminar la misión: ", [&] { Collection(kCollection).Delete(std::int64_t{id}); });
}

void MisionRepository::DeleteAllMisiones() {
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al eliminar todas las misiones: ", [&] { Collection(kCollection).DeleteAll(); });
}

template <class Change>
void MisionRepository::UpdateMision(std::int32_t id, Change&& change) {
  // Held from the read to the save, so that no other thread's change through this class can fall
  // between them and be overwritten.
  std::lock_guard lock(_dbLock);
  store::Guarded("", [&] {
    std::optional<Mision> mision = GetMision(id);
    // Covers both an unknown id and a failed read, so neither leads to a record being written.
    if (!mision) return;
    change(*mision);
    SaveMision(*mision);
  });
}

void MisionRepository::IncrementarProgresoMision(std::int32_t id, std::int32_t cantidad) {
  UpdateMision(id, [&](Mision& m) { m.IncrementarProgreso(cantidad); });
}

void MisionRepository::CompletarProgresoMision(std::int32_t id) {
  // The claim's result is dropped: a mission still below its target is saved and announced
  // unchanged.
  UpdateMision(id, [](Mision& m) { m.CompletarProgreso(); });
}

void MisionRepository::ActualizarTiempoMision(std::int32_t id, float deltaTime) {
  UpdateMision(id, [&](Mision& m) { m.ActualizarTiempo(deltaTime); });
}
