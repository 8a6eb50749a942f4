#pragma once
// Reads and writes the pen records of the "Animal" collection, and keeps the store's log small:
// after every 31 SaveAnimal calls it reconnects the store, which merges the log into the store
// file. Every operation except the maintenance ones inherited from DBConnection holds the
// repository lock for its whole run, absorbs every failure and never throws.
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "store/Animal.h"
#include "store/CellPos.h"
#include "store/DBConnection.h"
#include "store/ReadResult.h"

class AnimalRepository : public DBConnection {
 public:
  /// The single instance, created (opening the store if needed) on first use; never replaced.
  static AnimalRepository& Instance();
  /// The stored document of an empty pen at a cell: the starting value of each member of a
  /// damaged pen.
  static std::string StartingDocument(const CellPos& posicion);

  /// The stored record of a cell; none when there is none, and none after a failed read
  /// ("Error al obtener el animal: " + message).
  std::optional<Animal> GetAnimal(const CellPos& posicion);
  /// Like GetAnimal, but tells "no record" (Absent) from "the read failed" (Failed).
  ReadResult<Animal> TryGetAnimal(const CellPos& posicion);
  /// Counts the call, inserts or replaces the record, and when the count passes 30 writes
  /// "Compactando", reconnects the store and counts from 0 again. On a store failure: five
  /// information lines with SenalComida, faseCrecimiento, Edad, PosicionSerializada and
  /// TipoAnimal, then "Error al guardar el animal: " + message (the call still counts).
  void SaveAnimal(const Animal& animal);
  /// Writes "Accedido a Animal" (before taking the lock), then inserts or replaces every record
  /// of the list, in order, in one transaction; not counted. After a failure
  /// ("Error al guardar los animales: ") the records before the failing one stay written.
  void SaveAnimales(const std::vector<Animal>& AnimalsToSave);
  /// The stored record; when the store holds none, a new Animal(posicion, tipo) saved with
  /// SaveAnimal (which counts). After a failed read the new record is handed out but NOT saved.
  std::optional<Animal> GetOrCreateAnimal(const CellPos& posicion, std::int32_t tipo);
  /// Every record, in ascending key order; an empty list after a failure
  /// ("Error al obtener todos los animales: ").
  std::vector<Animal> GetAllAnimales();

  /// `cont`: SaveAnimal calls since this instance was created or since the last reconnect.
  std::int32_t GetCont() const { return cont; }

  // CompactDatabase() and ResetDatabase() are DBConnection's own (connection lock only).

 private:
  friend struct StoreTestAccess;
  AnimalRepository() = default;

  std::int32_t cont = 0;  // not stored: every run counts from 0

  static inline AnimalRepository* _instance = nullptr;
  static inline std::recursive_mutex _dbLock;
};
