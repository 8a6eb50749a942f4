#pragma once
// Damaged records inside a sound save file: a document that no longer reads as its record (a
// broken quote), or one that reads but breaks the record rule (RecordRules.h: a member missing,
// a number out of the game's range, a seed text that is not a seed, an id the catalogue lacks).
// At start the game checks every document of every collection before anything reads them;
// when some are damaged it keeps a copy of the file aside (as unreadable saves are kept), sets
// each faulty member back to its starting value (the rest of the record stays as it was) or,
// when nothing playable can be put back, deletes the record so that the game makes it anew,
// and tells the player what was lost. The first-steps guide's record is the one exception: it
// is replaced by a finished guide, since a guide begun anew could stand in an old player's way.
// The repair and its notice (AvisoPendiente) are one commit: a damaged notice of its own goes
// in it, and the new notice takes its place.
#include <filesystem>
#include <string>
#include <vector>

#include "host/core/Date.h"
#include "store/RecordRules.h"

namespace store {

class StoreHandle;

struct DamagedRecords {
  /// One damaged record, by collection ("Player", "Parcela", "Animal", "Mision",
  /// "PrimerosPasos", "AvisoPendiente") and key.
  struct Record {
    std::string collection;
    std::string key;
    /// The members that broke the rule.
    std::vector<MemberFault> faults;
    /// Made anew (deleted; the guide: finished) rather than mended; `why` says why.
    bool remade = false;
    std::string why;
    /// The mended document (when not remade).
    std::string repaired;
  };
  std::vector<Record> records;
  /// Where the copy of the file went (Repair, when there were damaged records).
  std::filesystem::path copy;
  /// Why the repair could not be made (then nothing was changed).
  std::string problem;

  bool empty() const { return records.empty(); }

  /// Checks every document of an open store, changing nothing.
  static DamagedRecords Scan(StoreHandle& store, const RecordLimits& limits);
  /// Scan over the game's shared store; opens it (writing its line) and leaves it open.
  static DamagedRecords Find(const RecordLimits& limits);
  /// Find, then (when some are damaged) the copy aside, "GameData-registros-dañados-<date>.db"
  /// (or "-2", "-3" ...), and the mending of the damaged records in one commit.
  static DamagedRecords Repair(const host::Date& today, const RecordLimits& limits);

  /// What the player is told: what was lost and where the copy is ("" when nothing was).
  std::string PlayerMessage() const;
  /// One line per record for --check-save and the log: "Player 1: Monedas (falta)".
  std::vector<std::string> Lines() const;
};

}  // namespace store
