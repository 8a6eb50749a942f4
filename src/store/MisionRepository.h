#pragma once
// Reads and writes the mission records of the "Mision" collection. Every operation holds the
// repository lock for its whole run, absorbs every failure (one error line, then a neutral
// result) and never throws. Lists come in ascending Id.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "host/core/CallbackList.h"
#include "store/DBConnection.h"
#include "store/Mision.h"
#include "store/ReadResult.h"

class MisionRepository : public DBConnection {
 public:
  /// The single instance, created (opening the store if needed) on first use; never replaced.
  static MisionRepository& Instance();

  /// Raised after a mission record was written, with the record as stored (a progress step, a
  /// claim, an unlock). Lets the screens follow progress without reading the store each frame.
  /// Listeners run under the repository lock; one that fails is logged and the others still run.
  host::CallbackList<const Mision&> OnMisionGuardada;

  /// The stored mission; none when there is none, and none after a failed read
  /// ("Error al obtener la misión: ").
  std::optional<Mision> GetMision(std::int32_t id);
  /// Like GetMision, but tells "no record" (Absent) from "the read failed" (Failed).
  ReadResult<Mision> TryGetMision(std::int32_t id);
  /// Inserts or replaces the record under its Id ("Error al guardar la misión: ").
  void SaveMision(const Mision& mision);
  /// Every mission ("Error al obtener todas las misiones: ").
  std::vector<Mision> GetAllMisiones();
  /// The missions whose Estado is "Completada", letter case aside
  /// ("Error al obtener misiones completadas: ").
  std::vector<Mision> GetMisionesCompletadas();
  /// The missions whose Estado is "En progreso", letter case aside, so "En Progreso" ones
  /// ("Error al obtener misiones en progreso: ").
  std::vector<Mision> GetMisionesEnProgreso();
  /// The missions whose Estado is "Bloqueada", letter case aside
  /// ("Error al obtener misiones bloqueadas: ").
  std::vector<Mision> GetMisionesBloqueadas();
  /// For every mission whose Estado is exactly "Bloqueada": Desbloquear(lvl) and save it, also
  /// when it stays locked ("Error al actualizar los bloqueos de misiones: " when the reading
  /// fails).
  void ActualizarBloqueos(std::int32_t lvl);
  /// Deletes the record ("Error al eliminar la misión: ").
  void DeleteMision(std::int32_t id);
  /// Deletes every record ("Error al eliminar todas las misiones: ").
  void DeleteAllMisiones();
  /// Adds `cantidad` to the stored mission's progress and saves it; an unknown id (or a failed
  /// read) does nothing.
  void IncrementarProgresoMision(std::int32_t id, std::int32_t cantidad);
  /// Runs the claim step on the stored mission and saves it; an unknown id does nothing.
  void CompletarProgresoMision(std::int32_t id);
  /// Counts the stored mission's time limit down by `deltaTime` seconds and saves it; an
  /// unknown id does nothing.
  void ActualizarTiempoMision(std::int32_t id, float deltaTime);

 private:
  friend struct StoreTestAccess;
  MisionRepository() = default;

  std::vector<Mision> WhereEstado(std::string_view estado, std::string_view storeErrorLine);
  template <class Change>
  void UpdateMision(std::int32_t id, Change&& change);

  static inline MisionRepository* _instance = nullptr;
  static inline std::recursive_mutex _dbLock;
};
