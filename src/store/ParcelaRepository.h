#pragma once
// Reads and writes the plot records of the "Parcela" collection, keyed by cell. Every
// operation holds the repository lock for its whole run, absorbs every failure (one error
// line, then a neutral result) and never throws. Every returned Parcela is a fresh copy.
#include <mutex>
#include <optional>
#include <vector>

#include "store/CellPos.h"
#include "store/DBConnection.h"
#include "store/Parcela.h"
#include "store/ReadResult.h"
#include "store/Semilla.h"

class ParcelaRepository : public DBConnection {
 public:
  /// The single instance, created (opening the store if needed) on first use; never replaced.
  static ParcelaRepository& Instance();
  /// The stored document of a new plot for a cell: the starting value of each member of a
  /// damaged plot.
  static std::string StartingDocument(const CellPos& posicion);

  /// The stored plot of a cell; none when there is none, and none after a failed read
  /// ("Error al obtener la parcela: " + message).
  std::optional<Parcela> GetParcela(const CellPos& posicion);
  /// Like GetParcela, but tells "no record" (Absent) from "the read failed" (Failed): the farm
  /// must never replace a stored plot it failed to read with a default one.
  ReadResult<Parcela> TryGetParcela(const CellPos& posicion);
  /// Writes "Accedido a Parcenla" (before taking the lock), then inserts or replaces the
  /// record under its key ("Error al guardar la parcela: " on a store failure).
  void SaveParcela(const Parcela& parcela);
  /// The stored plot; when the store holds none, a new plot for the cell, saved. After a
  /// failed read the new plot is handed out but NOT saved (the stored one may exist).
  std::optional<Parcela> GetOrCreateParcela(const CellPos& posicion);
  /// Every plot, in ascending key order; an empty list after a failure
  /// ("Error al obtener todas las parcelas: ").
  std::vector<Parcela> GetAllParcelas();
  /// Plants a seed: the stored (or a new, saved) plot gets the seed's JSON and Libre = false,
  /// and is saved. Does nothing when the plot could not be read.
  void PlantarSemilla(const CellPos& posicion, const Semilla& semilla);
  /// Sets Desbloqueado (leaves Construyendo and TiempoDesbloqueo) and saves. Does nothing
  /// when the plot could not be read.
  void UnlockParcela(const CellPos& posicion);
  /// Sets Libre and saves. Does nothing when the plot could not be read.
  void SetParcelaLibre(const CellPos& posicion, bool libre);
  /// Deletes the record of a cell; a missing record is no failure
  /// ("Error al eliminar parcela: " on a store failure).
  void DeleteParcela(const CellPos& posicion);
  /// Inserts or replaces every plot of the list, in order, in one transaction. After a failure
  /// ("Error al guardar parcelas: ") the plots before the failing one stay written and the rest
  /// are not written. An empty list writes nothing (and no line while the store is open).
  void SaveParcelas(const std::vector<Parcela>& parcelasList);
  /// Deletes every plot ("Error al eliminar todas las parcelas: " on a store failure).
  void DeleteAllParcelas();

 private:
  ParcelaRepository() = default;

  // GetOrCreateParcela's work, also telling whether the lookup failed.
  struct Lookup {
    std::optional<Parcela> parcela;
    bool readFailed = false;
  };
  Lookup GetOrCreateLookup(const CellPos& posicion);
  template <class Change>
  void UpdateParcela(const CellPos& posicion, Change&& change);

  static inline ParcelaRepository* _instance = nullptr;
  static inline std::recursive_mutex _dbLock;
};
