#pragma once
// What a lookup found: the record, no record, or nothing known because the read failed.
// The plain getters (GetPlayer, GetParcela, ...) fold the last two into "none"; code that must
// never replace a stored record it could not read asks the Try... form instead.
#include <optional>

enum class ReadOutcome {
  Found,   ///< the record is in `record`
  Absent,  ///< the store holds no record under that key
  Failed,  ///< the read failed (its error line was written); the store may still hold one
};

template <class Record>
struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Failed;
  std::optional<Record> record;

  bool found() const { return outcome == ReadOutcome::Found; }
  bool absent() const { return outcome == ReadOutcome::Absent; }
  bool failed() const { return outcome == ReadOutcome::Failed; }
};
