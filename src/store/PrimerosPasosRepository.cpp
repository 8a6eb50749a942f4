/*
 * Stores the guide's single record as a small document under one fixed key and reads it back. Both
 * operations take the lock and run inside Guarded, so an exception from the store or from decoding
 * becomes a log line and a neutral result.
 */
#include "store/PrimerosPasosRepository.h"

#include <string>

#include "store/DocumentFields.h"
#include "store/RepositoryGuard.h"
#include "store/StoreException.h"

namespace {

constexpr const char* kCollection = "PrimerosPasos";

std::string toDocument(const PrimerosPasos& r) {
  return store::DocumentWriter().Int("Id", r.Id).Int("Paso", static_cast<std::int32_t>(r.paso)).Finish();
}

// The document's Id is not read; the result keeps the default kId. A Paso of 9 gives Terminado,
// while 0, 11 or no value throws, which TryGetPrimerosPasos turns into Failed.
PrimerosPasos fromDocument(std::string_view text) {
  store::DocumentReader reader(text, kCollection);
  const std::optional<std::int32_t> paso = reader.OptionalInt32("Paso");
  // A missing or unknown step is damage, never a step to guess: the guide would show wrongly.
  if (!paso || !PrimerosPasos::Valido(*paso))
    throw StoreException("el registro de PrimerosPasos tiene un paso que no existe: " +
                         (paso ? std::to_string(*paso) : std::string("ninguno")));
  PrimerosPasos r;
  r.paso = static_cast<PrimerosPasos::Paso>(*paso);
  return r;
}

}  // namespace

PrimerosPasosRepository& PrimerosPasosRepository::Instance() {
  std::lock_guard lock(_dbLock);
  if (!_instance) _instance = new PrimerosPasosRepository();  // lives for the whole process
  return *_instance;
}

ReadResult<PrimerosPasos> PrimerosPasosRepository::TryGetPrimerosPasos() {
  std::lock_guard lock(_dbLock);
  // The neutral ReadResult{} already has the outcome Failed, so an unreadable record is never
  // mistaken for Absent.
  return store::Guarded("Error al obtener los primeros pasos: ", ReadResult<PrimerosPasos>{}, [&] {
    const std::optional<std::string> doc = Collection(kCollection).Find(std::int64_t{PrimerosPasos::kId});
    if (!doc) return ReadResult<PrimerosPasos>{ReadOutcome::Absent, std::nullopt};
    return ReadResult<PrimerosPasos>{ReadOutcome::Found, fromDocument(*doc)};
  });
}

bool PrimerosPasosRepository::SavePrimerosPasos(const PrimerosPasos& record) {
  std::lock_guard lock(_dbLock);
  return store::Guarded("Error al guardar los primeros pasos: ", false, [&] {
    Collection(kCollection).Upsert(std::int64_t{PrimerosPasos::kId}, toDocument(record));
    return true;
  });
}

// Uses the same encoder as SavePrimerosPasos, so a repaired record has the format fromDocument
// expects.
std::string PrimerosPasosRepository::DocumentoTerminado() {
  PrimerosPasos done;
  done.paso = PrimerosPasos::Paso::Terminado;
  return toDocument(done);
}
