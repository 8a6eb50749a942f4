#pragma once
// Reads and writes the first-steps guide's record in the "PrimerosPasos" collection. Like the
// other repositories: one instance, its lock held for every whole operation, every failure
// absorbed (one error line, a neutral result), nothing thrown. A document that does not read
// as the record (not JSON, a step number the guide does not know) is a failed read, which the
// guide takes as finished and the start-up check as a damaged record.
#include <mutex>

#include "store/DBConnection.h"
#include "store/PrimerosPasos.h"
#include "store/ReadResult.h"

class PrimerosPasosRepository : public DBConnection {
 public:
  /// The single instance, created (opening the store if needed) on first use; never replaced.
  static PrimerosPasosRepository& Instance();

  /// The stored record: Found, Absent (a farm from before the guide, or a new one not yet
  /// shown it), or Failed ("Error al obtener los primeros pasos: ").
  ReadResult<PrimerosPasos> TryGetPrimerosPasos();
  /// Inserts or replaces the record ("Error al guardar los primeros pasos: "); false when the
  /// write failed.
  bool SavePrimerosPasos(const PrimerosPasos& record);
  /// The document of a finished guide, for the start-up repair of a damaged record.
  static std::string DocumentoTerminado();

 private:
  PrimerosPasosRepository() = default;

  static inline PrimerosPasosRepository* _instance = nullptr;
  static inline std::recursive_mutex _dbLock;
};
