#pragma once
// The check the program runs once at start, before any repository opens the store: a save the
// game cannot read is never played over. A damaged file (not a database, truncated, failing
// SQLite's quick check) is moved aside together with its log, under a name with the date, so a
// new farm can begin and the old file stays for the player (or a developer) to look at.
// A sound file holding objects the game never creates (a trigger, a view, a table or index of
// its own: StoreSchema.h) is copied aside and those objects are taken out in one commit, so
// the game plays on with its own tables; none of them ever runs.
#include <filesystem>
#include <string>
#include <vector>

#include "store/StoreSchema.h"

#include "host/core/Date.h"

struct SaveFileCheck {
  enum class Outcome {
    NoSave,      ///< no "GameData.db" yet: a first start
    Sound,       ///< the save opened and passed the quick check
    MovedAside,  ///< the save was unreadable and now lies at `movedTo`
    Unusable,    ///< the save could not be opened for another reason (locked, no permission);
                 ///< it was left where it is, and the store will refuse to write into it
    Damaged,     ///< Inspect only: the save is unreadable (Run moves such a save aside)
    Foreign,     ///< Inspect only: a sound save holding `foreign` objects (Run takes them out)
    Cleaned,     ///< the save held `foreign` objects; a copy is at `movedTo` and they are gone
  };
  Outcome outcome = Outcome::NoSave;
  /// Where the unreadable store file went (MovedAside).
  std::filesystem::path movedTo;
  /// Where its log went, when it had one (MovedAside).
  std::filesystem::path movedLogTo;
  /// What was wrong, in the store's words (MovedAside, Unusable, Damaged); for the log.
  std::string problem;
  /// SQLite's result code of the failure (0 when it did not come from SQLite).
  int sqliteCode = 0;
  /// The objects the game never creates (Foreign, Cleaned).
  std::vector<store::ForeignObject> foreign;
  /// MovedAside: the new farm put in its place already holds the notice of the move (the
  /// record AvisoPendiente); Cleaned: the save holds the notice of what was taken out, stored
  /// in the commit that took it out. Either way it is told until the player has seen it,
  /// across kills.
  bool noticeKept = false;

  /// The save can be played: Sound or Cleaned.
  bool playable() const { return outcome == Outcome::Sound || outcome == Outcome::Cleaned; }

  /// Checks "GameData.db" in the data folder; `today` names the moved file
  /// ("GameData-ilegible-2026-12-22.db", then "-2", "-3" ... when that name is taken).
  /// Must run before the store is first opened by a repository. Never throws.
  /// Moving a save aside makes the new farm first, under the name NewFarmFile(), holding the
  /// notice; then the log, the file and the new farm are renamed in turn. A run killed in
  /// between is finished by the next Run.
  static SaveFileCheck Run(const host::Date& today);
  /// "GameData-nueva.db" in the data folder.
  static std::filesystem::path NewFarmFile();
  /// The same check without changing any byte of the save or its log: NoSave, Sound,
  /// Foreign, Damaged or Unusable. (A log left by a crash is read, not merged.) Never throws.
  static SaveFileCheck Inspect();

  /// The message the game shows the player for this outcome (empty for NoSave and Sound), in
  /// Spanish, with the real cause; SQLite's own text stays in the log.
  std::string PlayerMessage() const;
};
