#pragma once
// Damaged records inside a sound save file: a document that no longer reads as its record (a
// broken quote, a number out of range) while the file itself passes SQLite's check. At start
// the game reads every document of every collection; when some are damaged it keeps a copy of
// the file aside (as unreadable saves are kept), deletes only the damaged records so that the
// game makes them anew with their starting values, and tells the player what was lost. The
// good records stay as they are. The first-steps guide's record is the one exception: it is
// replaced by a finished guide, since a guide begun anew could stand in an old player's way.
#include <filesystem>
#include <string>
#include <vector>

#include "host/core/Date.h"

namespace store {

struct DamagedRecords {
  /// The damaged records, by collection ("Player", "Parcela", "Animal", "Mision", "PrimerosPasos") and key.
  struct Record {
    std::string collection;
    std::string key;
  };
  std::vector<Record> records;
  /// Where the copy of the file went (Repair, when there were damaged records).
  std::filesystem::path copy;
  /// Why the repair could not be made (then nothing was changed).
  std::string problem;

  bool empty() const { return records.empty(); }

  /// Reads every document of the save, changing nothing; opens the shared store (each damaged
  /// record writes its repository's error line) and leaves it open.
  static DamagedRecords Find();
  /// Find, then (when some are damaged) the copy aside, "GameData-registros-dañados-<date>.db"
  /// (or "-2", "-3" ...), and the deletion of the damaged records in one commit.
  static DamagedRecords Repair(const host::Date& today);

  /// What the player is told: what was lost and where the copy is ("" when nothing was).
  std::string PlayerMessage() const;
};

}  // namespace store
