#pragma once
// The check the program runs once at start, before any repository opens the store: a save the
// game cannot read is never played over. A damaged file (not a database, truncated, failing
// SQLite's quick check) is moved aside together with its log, under a name with the date, so a
// new farm can begin and the old file stays for the player (or a developer) to look at.
#include <filesystem>
#include <string>

#include "host/core/Date.h"

struct SaveFileCheck {
  enum class Outcome {
    NoSave,      ///< no "GameData.db" yet: a first start
    Sound,       ///< the save opened and passed the quick check
    MovedAside,  ///< the save was unreadable and now lies at `movedTo`
    Unusable,    ///< the save could not be opened for another reason (locked, no permission);
                 ///< it was left where it is, and the store will refuse to write into it
  };
  Outcome outcome = Outcome::NoSave;
  /// Where the unreadable store file went (MovedAside).
  std::filesystem::path movedTo;
  /// Where its log went, when it had one (MovedAside).
  std::filesystem::path movedLogTo;
  /// What was wrong, in the store's words (MovedAside, Unusable).
  std::string problem;

  /// Checks "GameData.db" in the data folder; `today` names the moved file
  /// ("GameData-ilegible-2026-12-22.db", then "-2", "-3" ... when that name is taken).
  /// Must run before the store is first opened by a repository. Never throws.
  static SaveFileCheck Run(const host::Date& today);

  /// The message the game shows the player for this outcome (empty for NoSave and Sound).
  std::string PlayerMessage() const;
};
