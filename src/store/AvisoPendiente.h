#pragma once
// The notice the player has not seen yet, kept in the save: the record "AvisoPendiente" (one
// document under key 1, {"Texto": "..."}). A repair at start (damaged records made anew, an
// unreadable save moved aside) stores what it tells the player in the same commit as the
// repair itself, so that a game killed after the repair and before the player read the
// notice shows it at the next start, and at every start after, until the player closes it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace store {

class StoreHandle;

struct AvisoPendiente {
  static constexpr std::int64_t kId = 1;
  /// The longest notice kept, in bytes: many repairs' messages, and far from the megabytes a
  /// save turned against the game could hold there (the record rule holds a longer one
  /// damaged). A notice that would grow past it keeps its newest messages.
  static constexpr std::size_t kLongestTexto = 16 * 1024;

  /// Adds `text` to the notice waiting (after any earlier one not yet seen), as one more
  /// write of the caller's SaveScope. Throws StoreException when the write fails, so that the
  /// repair it belongs to is not committed without it.
  static void Add(const std::string& text);
  /// The same into the store open in `handle` (a new farm not yet in the save's place, a save
  /// having foreign objects taken out).
  static void AddTo(StoreHandle& handle, const std::string& text);
  /// The notice waiting, "" when there is none. Never throws: a record that does not read
  /// (logged) counts as none, and is removed with the next Seen.
  static std::string Read();
  /// The player has seen the notice: the record goes (a write of its own). False when that
  /// write failed (the notice is then shown again at the next start).
  static bool Seen();
};

}  // namespace store
